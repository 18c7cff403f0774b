#include "flow/BeamTargeting.h"

#include <cstring>

void BeamTargeting::OnFrame() {
    if (!_target) return;
    engine::SceneObject& self = Object();
    const glm::vec3 target = _target->Position();
    const glm::vec3 from = self.Position();
    const std::uint64_t parentVersion = self.Parent() ? self.Parent()->WorldVersion() : 0;
    // The same aim from the same place under a parent that did not move makes the same
    // rotation: while the beam and its target stand still the turn is not worked out again.
    // Bit for bit first, which is cheaper: equal bits give the same turn (or the same early
    // return for a point it cannot aim at); values equal in other bits (0 and -0) keep it too.
    const Aim now{target, from, parentVersion, self.LocalRotation()};
    if (_aim && (std::memcmp(&now, &*_aim, sizeof now) == 0 ||
                 (_aim->target == target && _aim->from == from && _aim->parentVersion == parentVersion &&
                  _aim->rotation == now.rotation)))
        return;
    self.LookAt(target);
    _aim = Aim{target, from, parentVersion, self.LocalRotation()};
}
