/*
 * Stamps each enabling with a growing number, so re-enabling a camera makes it the newest.
 */
#include "platform/presentation/VirtualCamera.h"

namespace engine {
namespace {
long NextStamp() {
    static long stamp = 0;
    return ++stamp;
}
}  // namespace

void VirtualCamera::OnEnabled() { _enabledStamp = NextStamp(); }

}  // namespace engine
