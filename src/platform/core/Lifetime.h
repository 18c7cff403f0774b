#pragma once

#include <memory>

#include "platform/core/BlockPool.h"
#include "platform/core/PoolAllocated.h"

namespace engine {

// The liveness of something that others may refer to after it is gone (scene objects,
// components). Ref, tweens and routines hold the token weakly and read "none" once
// EndLife has run. A copy starts a life of its own. The token is made when first asked
// for: most of the parts a spawn makes are never referred to before they go. Things with a
// life are made and dropped all through a duel, so they and their tokens live in the pool.
class Lifetime : public PoolAllocated {
public:
    using Token = std::weak_ptr<const void>;

    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    Token LifeToken() const {
        if (!_life && !_ended) _life = std::allocate_shared<char>(PoolAllocator<char>{}, 0);
        return _life;
    }
    bool Alive() const { return !_ended; }

protected:
    void EndLife() {
        _ended = true;
        _life.reset();
    }

private:
    mutable std::shared_ptr<char> _life;
    bool _ended = false;
};

}  // namespace engine
