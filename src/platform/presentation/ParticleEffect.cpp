#include "platform/presentation/ParticleEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace engine {

void ParticleEffect::Update() {
    _age += Time::DeltaTime();
    if (removeWhenDone && !loop && _age >= duration) Destroy(&Object());
}

}  // namespace engine
