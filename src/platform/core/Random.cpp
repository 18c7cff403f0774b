/*
 * Seeds the generator's state and maps its bits to integer ranges. The static Random functions all
 * draw from one shared stream, so each draw shifts what later callers get.
 */
#include "platform/core/Random.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomStream& Global() {
    // The fixed seed makes runs repeat the same sequence until InitState is called.
    static RandomStream stream(12345);
    return stream;
}
}  // namespace

RandomStream::RandomStream(std::uint64_t seed) { Seed(seed); }

void RandomStream::Seed(std::uint64_t seed) {
    // SplitMix advances seed through its reference, so each state word comes out different.
    for (auto& s : _s) s = SplitMix(seed);
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the span of two ints can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Range(3, 7) has span 4, so remainders 0 to 3 give 3 to 6.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

void Random::InitState(std::uint64_t seed) { Global().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
float Random::Value() { return Global().Value(); }
std::uint64_t Random::NextBits() { return Global().Next(); }

}  // namespace engine
