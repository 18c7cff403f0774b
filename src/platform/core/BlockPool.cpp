#include "platform/core/BlockPool.h"

namespace engine {

void BlockPool::Refill(std::size_t sizeClass) {
    // About 4 KiB a chunk, and at least 4 blocks of the largest sizes: most sizes are few.
    constexpr std::size_t CHUNK = 4096;
    const std::size_t size = (sizeClass + 1) * UNIT;
    const std::size_t count = CHUNK / size < 4 ? 4 : CHUNK / size;
    const std::size_t bytes = count * size;
    char* chunk = static_cast<char*>(::operator new(bytes));
    _held += bytes;
    Block*& head = _free[sizeClass];
    for (std::size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<Block*>(chunk + i * size);
        b->next = head;
        head = b;
    }
}

}  // namespace engine
