#pragma once

#include <cstddef>
#include <new>

#include "platform/core/BlockPool.h"

namespace engine {

// A base that puts a class and everything derived from it in the block pool: `new` of a
// scene object or a component takes a recycled block of its own size, and deleting it through
// a base pointer gives the block back by the size of what is deleted (their destructors are
// virtual). Types aligned beyond the pool's unit go to the heap as usual.
class PoolAllocated {
public:
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* memory, std::size_t bytes) noexcept { BlockPool::Free(memory, bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* memory, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(memory, align);
    }
};

}  // namespace engine
