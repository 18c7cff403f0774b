#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The one error for authored content that cannot be used: a missing or unreadable file,
// malformed JSON, a missing field or a value of the wrong kind. The message names the file
// and, where there is one, the field path within it.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message);
    ~ContentError() override;
};

}  // namespace engine
