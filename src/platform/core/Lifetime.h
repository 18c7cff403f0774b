#pragma once

#include <cstddef>
#include <utility>

#include "platform/core/BlockPool.h"
#include "platform/core/PoolAllocated.h"

namespace engine {

// The liveness of something that others may refer to after it is gone (scene objects,
// components). Ref, tweens and routines hold a token and read "expired" once EndLife has run
// or the thing is gone. A copy starts a life of its own. The token's mark is made when first
// asked for: most of the parts a spawn makes are never referred to before they go. Things with
// a life are made and dropped all through a duel, so they and their marks live in the pool.
class Lifetime : public PoolAllocated {
public:
    // A hold on a life's mark, which outlives the life while any token holds it. Read every
    // frame by every Ref, so a token always has a mark to read (one shared, ended mark when it
    // was given no life), and the game's one thread counts the holders without atomics.
    class Token {
    public:
        Token() noexcept { ++NO_LIFE.holders; }
        Token(const Token& other) noexcept : _mark(other._mark) { ++_mark->holders; }
        Token(Token&& other) noexcept : Token() { std::swap(_mark, other._mark); }
        Token& operator=(Token other) noexcept {
            std::swap(_mark, other._mark);
            return *this;
        }
        ~Token() { Release(_mark); }

        bool expired() const noexcept { return !_mark->alive; }
        void reset() noexcept { *this = Token(); }

    private:
        friend class Lifetime;
        // Every token holds one count of its mark; the last to go gives the mark back.
        struct Mark {
            std::size_t holders;
            bool alive;
        };
        // Never given back: its first count belongs to no token.
        static constinit inline Mark NO_LIFE{1, false};
        explicit Token(Mark* mark) noexcept : _mark(mark) {}
        static Token Begin() { return Token(new (BlockPool::Allocate(sizeof(Mark))) Mark{1, true}); }
        static void Release(Mark* mark) noexcept {
            if (--mark->holders == 0) [[unlikely]]
                GiveBack(mark);
        }
        [[gnu::noinline]] static void GiveBack(Mark* mark) noexcept { BlockPool::Free(mark, sizeof(Mark)); }
        void End() noexcept {
            _mark->alive = false;
            reset();
        }
        Mark* _mark = &NO_LIFE;
    };

    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() { _life.End(); }

    Token LifeToken() const {
        if (_life.expired() && !_ended) _life = Token::Begin();
        return _life;
    }
    bool Alive() const { return !_ended; }

protected:
    void EndLife() {
        _ended = true;
        _life.End();
    }

private:
    mutable Token _life;  // the life's own hold on its mark, once one was asked for
    bool _ended = false;
};

}  // namespace engine
