#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"

using engine::BlockPool;

namespace {
bool Aligned(const void* p, std::size_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

// Components of a few sizes, as the game's own differ: deleted through the base, each block
// must go back to the list of its real size.
template <std::size_t Bytes>
struct Sized : engine::Component {
    unsigned char payload[Bytes] = {};
};
struct alignas(64) OverAligned : engine::Component {
    float lanes[16] = {};
};
}  // namespace

TEST(BlockPoolTest, EveryBlockIsAlignedAndHoldsItsWholeSizeApartFromItsNeighbours) {
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (std::size_t bytes :
         {std::size_t{0}, std::size_t{1}, std::size_t{7}, BlockPool::UNIT, BlockPool::UNIT + 1, std::size_t{100},
          BlockPool::LARGEST - 1, BlockPool::LARGEST, BlockPool::LARGEST + 1, std::size_t{5000}}) {
        for (int i = 0; i < 40; ++i) {
            auto* p = static_cast<unsigned char*>(BlockPool::Allocate(bytes));
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(Aligned(p, alignof(std::max_align_t))) << bytes << " bytes";
            std::memset(p, static_cast<int>(blocks.size() & 0xff), bytes);
            blocks.emplace_back(p, bytes);
        }
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [p, bytes] = blocks[i];
        for (std::size_t b = 0; b < bytes; ++b)
            ASSERT_EQ(p[b], i & 0xff) << "block " << i << " of " << bytes << " bytes";
    }
    for (auto [p, bytes] : blocks) BlockPool::Free(p, bytes);
    BlockPool::Free(nullptr, 16);  // like delete of null: nothing
}

TEST(BlockPoolTest, AFreedBlockIsHandedOutAgainForAnySizeOfItsClass) {
    if (!BlockPool::ENABLED) GTEST_SKIP() << "the pool hands everything to the heap under AddressSanitizer";
    void* a = BlockPool::Allocate(3 * BlockPool::UNIT - 5);
    BlockPool::Free(a, 3 * BlockPool::UNIT - 5);
    void* b = BlockPool::Allocate(3 * BlockPool::UNIT);
    EXPECT_EQ(b, a);
    void* other = BlockPool::Allocate(2 * BlockPool::UNIT);  // the next class down has lists of its own
    EXPECT_NE(other, a);
    BlockPool::Free(other, 2 * BlockPool::UNIT);
    BlockPool::Free(b, 3 * BlockPool::UNIT);
}

TEST(BlockPoolTest, RecyclingStaysWithinThePeakAndLargeBlocksNeverEnterThePool) {
    if (!BlockPool::ENABLED) GTEST_SKIP() << "the pool hands everything to the heap under AddressSanitizer";
    // A wave of parts alive at once, gone, and again, as duels spawn and destroy them.
    const auto wave = [] {
        std::vector<void*> live;
        for (std::size_t i = 0; i < 300; ++i) live.push_back(BlockPool::Allocate(24 + i % 200));
        for (std::size_t i = 0; i < live.size(); ++i) BlockPool::Free(live[i], 24 + i % 200);
    };
    wave();
    const std::size_t peak = BlockPool::HeldBytes();
    for (int round = 0; round < 50; ++round) wave();
    EXPECT_EQ(BlockPool::HeldBytes(), peak);

    void* large = BlockPool::Allocate(BlockPool::LARGEST + 1);
    EXPECT_EQ(BlockPool::HeldBytes(), peak);
    BlockPool::Free(large, BlockPool::LARGEST + 1);
    EXPECT_EQ(BlockPool::HeldBytes(), peak);
}

TEST(BlockPoolTest, AComponentDeletedThroughItsBaseGoesBackByItsOwnSize) {
    if (!BlockPool::ENABLED) GTEST_SKIP() << "the pool hands everything to the heap under AddressSanitizer";
    std::unique_ptr<engine::Component> small = std::make_unique<Sized<8>>();
    std::unique_ptr<engine::Component> big = std::make_unique<Sized<300>>();
    const void* smallAt = small.get();
    const void* bigAt = big.get();
    small.reset();
    big.reset();
    // Each size gets its own block back; had the base's size been given, the big one would be lost.
    EXPECT_EQ(static_cast<void*>(std::make_unique<Sized<300>>().get()), bigAt);
    EXPECT_EQ(static_cast<void*>(std::make_unique<Sized<8>>().get()), smallAt);
}

TEST(BlockPoolTest, AnOverAlignedComponentGetsItsAlignment) {
    std::vector<std::unique_ptr<engine::Component>> parts;
    for (int i = 0; i < 20; ++i) {
        auto part = std::make_unique<OverAligned>();
        EXPECT_TRUE(Aligned(part.get(), 64));
        parts.push_back(std::move(part));
    }
}
