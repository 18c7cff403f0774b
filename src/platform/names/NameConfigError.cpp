/*
 * Gives the error's out-of-line constructor and destructor, built on std::runtime_error.
 */
#include "platform/names/NameConfigError.h"

namespace engine {

NameConfigError::NameConfigError(const std::string& message) : std::runtime_error(message) {}
NameConfigError::~NameConfigError() = default;

}  // namespace engine
