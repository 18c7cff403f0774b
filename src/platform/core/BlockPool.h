#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Recycled memory for the small parts a duel makes and drops every few frames: scene objects
// and components (spawned cards, projectiles, sparks, damage numbers) and their lifetime
// tokens. Blocks of a few sizes, a step of UNIT bytes apart, are kept on free lists and handed
// out again, so a spawn costs no heap allocation once the pool has grown to the game's peak.
// Blocks come from the heap in chunks that are never returned. Larger requests go to the heap.
// Not thread-safe: scene objects live on the frame loop only. Under AddressSanitizer every
// request goes to the heap, so a use after free is still caught.
class BlockPool {
public:
    static constexpr std::size_t UNIT = alignof(std::max_align_t);
    static constexpr std::size_t LARGEST = 1024;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool ENABLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool ENABLED = false;
#else
    static constexpr bool ENABLED = true;
#endif
#else
    static constexpr bool ENABLED = true;
#endif

    // Memory for bytes, aligned for any fundamental type; give back with the same size.
    static void* Allocate(std::size_t bytes) {
        if (!ENABLED || bytes > LARGEST) return ::operator new(bytes);
        Block*& head = _free[ClassOf(bytes)];
        if (!head) Refill(ClassOf(bytes));
        Block* b = head;
        head = b->next;
        return b;
    }
    static void Free(void* memory, std::size_t bytes) noexcept {
        if (!memory) return;
        if (!ENABLED || bytes > LARGEST) {
            ::operator delete(memory);
            return;
        }
        Block*& head = _free[ClassOf(bytes)];
        auto* b = static_cast<Block*>(memory);
        b->next = head;
        head = b;
    }

    // The bytes taken from the heap for the pool so far: it grows only while more parts are
    // alive at once than ever before.
    static std::size_t HeldBytes() { return _held; }

private:
    struct Block {
        Block* next;
    };
    static constexpr std::size_t CLASSES = LARGEST / UNIT;
    static std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / UNIT; }
    [[gnu::noinline]] static void Refill(std::size_t sizeClass);
    // Constant-initialised: ready before any static constructor runs, nothing to tear down.
    static constinit inline Block* _free[CLASSES] = {};
    static constinit inline std::size_t _held = 0;
};

// Allocator for std::allocate_shared and containers over a pool of this kind (static Allocate
// and Free, given the same size back).
template <class T, class Pool = BlockPool>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U, Pool>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Pool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Pool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U, Pool>&) const {
        return true;
    }
};

// A vector whose room comes from the pool: the short lists every scene object keeps.
template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace engine
