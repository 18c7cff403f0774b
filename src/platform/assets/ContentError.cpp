/*
 * Hands the message to std::runtime_error, which stores it for what().
 */
#include "platform/assets/ContentError.h"

namespace engine {

ContentError::ContentError(const std::string& message) : std::runtime_error(message) {}
ContentError::~ContentError() = default;

}  // namespace engine
