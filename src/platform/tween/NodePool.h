#pragma once

#include <cstddef>

#include "platform/core/BlockPool.h"

namespace engine::detail {

// Recycled memory for tweens and sequences. A duel creates and drops tweens every few frames
// (projectiles, damage numbers, messages); blocks of a few fixed sizes are kept on free lists
// and handed out again, so a created tween costs no heap allocation once the pool has grown to
// the game's peak. Blocks are taken from the heap in chunks and never returned. Not
// thread-safe: tweens live on the frame loop only.
class NodePool {
public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes);
};

// Allocator for std::allocate_shared over the pool.
template <class T>
using PoolAllocator = engine::PoolAllocator<T, NodePool>;

}  // namespace engine::detail
