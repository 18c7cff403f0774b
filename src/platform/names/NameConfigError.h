#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A name generator whose source cannot make names: no rules, a malformed rule, a key the
// source does not know, an empty syllable set. Raised when the generator is created.
class NameConfigError : public std::runtime_error {
public:
    explicit NameConfigError(const std::string& message);
    ~NameConfigError() override;
};

}  // namespace engine
