#include "platform/tween/NodePool.h"

#include <new>

namespace engine::detail {
namespace {
constexpr std::size_t BLOCK_UNIT = 64;    // bytes; also keeps blocks aligned for any node
constexpr std::size_t SIZE_CLASSES = 16;  // pooled blocks up to 1 KiB; larger go to the heap
constexpr std::size_t BLOCKS_PER_CHUNK = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* free[SIZE_CLASSES] = {};
};

// Set up before any code runs and never torn down (nothing to destroy), so it outlives every
// static that may still free into it, without a guard on each call.
constinit Pools g_pools;

std::size_t ClassOf(std::size_t bytes) { return (bytes + BLOCK_UNIT - 1) / BLOCK_UNIT - 1; }
}  // namespace

void* NodePool::Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    const std::size_t c = ClassOf(bytes);
    if (c >= SIZE_CLASSES) return ::operator new(bytes);
    FreeBlock*& head = g_pools.free[c];
    if (!head) {
        const std::size_t size = (c + 1) * BLOCK_UNIT;
        char* chunk = static_cast<char*>(::operator new(size* BLOCKS_PER_CHUNK));
        for (std::size_t i = BLOCKS_PER_CHUNK; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + i * size);
            b->next = head;
            head = b;
        }
    }
    FreeBlock* b = head;
    head = b->next;
    return b;
}

void NodePool::Free(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    const std::size_t c = ClassOf(bytes);
    if (c >= SIZE_CLASSES) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    FreeBlock*& head = g_pools.free[c];
    b->next = head;
    head = b;
}

}  // namespace engine::detail
