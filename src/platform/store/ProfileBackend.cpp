/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "platform/store/ProfileBackend.h"

namespace engine {

ProfileBackend::~ProfileBackend() = default;

}  // namespace engine
