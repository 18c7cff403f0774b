#pragma once

#include <memory>

namespace engine {

// The liveness of something that others may refer to after it is gone (scene objects,
// components). Ref, tweens and routines hold the token weakly and read "none" once
// EndLife has run. A copy starts a life of its own.
class Lifetime {
public:
    using Token = std::weak_ptr<const void>;

    Lifetime() : _life(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : _life(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    Token LifeToken() const { return _life; }
    bool Alive() const { return _life != nullptr; }

protected:
    void EndLife() { _life.reset(); }

private:
    std::shared_ptr<char> _life;
};

}  // namespace engine
