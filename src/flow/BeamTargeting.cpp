#include "flow/BeamTargeting.h"

void BeamTargeting::Update() {
    if (_target) Object().LookAt(_target->Position());
}
