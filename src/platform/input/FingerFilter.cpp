/*
 * Turns a finger away if a rule that is switched on excludes it; with both off, all pass.
 */
#include "platform/input/FingerFilter.h"

#include "platform/input/Finger.h"

namespace engine {

bool FingerFilter::Accepts(const Finger& finger) const {
    if (firstFingerOnly && finger.Index() != 0) return false;
    if (ignoreStartedOverInterface && finger.StartedOverInterface()) return false;
    return true;
}

}  // namespace engine
