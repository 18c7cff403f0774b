/*
 * Ages an effect each frame and, if asked, destroys its object once a non-looping run ends.
 */
#include "platform/presentation/ParticleEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace engine {

void ParticleEffect::OnFrame() {
    _age += Time::DeltaTime();
    if (removeWhenDone && !loop && _age >= duration) Destroy(&Object());
}

}  // namespace engine
