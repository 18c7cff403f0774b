#include "flow/BeamTargeting.h"

void BeamTargeting::OnFrame() {
    if (!_target) return;
    engine::SceneObject& self = Object();
    const glm::vec3 target = _target->Position();
    const glm::vec3 from = self.Position();
    const std::uint64_t parentVersion = self.Parent() ? self.Parent()->WorldVersion() : 0;
    // The same aim from the same place under a parent that did not move makes the same
    // rotation: while the beam and its target stand still the turn is not worked out again.
    if (_aim && _aim->target == target && _aim->from == from && _aim->parentVersion == parentVersion &&
        _aim->rotation == self.LocalRotation())
        return;
    self.LookAt(target);
    _aim = Aim{target, from, parentVersion, self.LocalRotation()};
}
