#include "flow/BeamTargeting.h"

void BeamTargeting::OnFrame() {
    if (_target) Object().LookAt(_target->Position());
}
