#pragma once

#include "platform/core/BlockPool.h"

namespace engine::detail {

// Recycled memory for tweens and sequences. A duel creates and drops tweens every few frames
// (projectiles, damage numbers, messages); they come from the same pool of recycled blocks as
// the scene's objects, so a created tween costs no heap allocation once the pool has grown to
// the game's peak (and under AddressSanitizer goes to the heap, where a use after free is seen).
using NodePool = engine::BlockPool;

// Allocator for std::allocate_shared over the pool.
template <class T>
using PoolAllocator = engine::PoolAllocator<T, NodePool>;

}  // namespace engine::detail
