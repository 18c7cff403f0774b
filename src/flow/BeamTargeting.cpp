#include "flow/BeamTargeting.h"

void BeamTargeting::OnFrame() {
    if (!_target) return;
    engine::SceneObject& self = Object();
    const glm::vec3 target = _target->Position();
    const glm::vec3 from = self.Position();
    const glm::quat parentTurn = self.Parent() ? self.Parent()->Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    // The same aim from the same place under the same turn of the parent makes the same
    // rotation: while the beam and its target stand still the turn is not worked out again.
    if (_aim && _aim->target == target && _aim->from == from && _aim->parentTurn == parentTurn &&
        _aim->rotation == self.LocalRotation())
        return;
    self.LookAt(target);
    _aim = Aim{target, from, parentTurn, self.LocalRotation()};
}
