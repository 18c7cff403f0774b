#include "platform/presentation/ParticleEffect.h"

#include "platform/core/Time.h"

namespace engine {

void ParticleEffect::Update() { _age += Time::DeltaTime(); }

}  // namespace engine
