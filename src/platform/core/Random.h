#pragma once

#include <cstdint>

namespace engine {

// The game's one seedable source of random numbers (process-wide).
// Integer ranges include the lower and exclude the upper bound; equal bounds (or an upper
// bound below the lower) give the lower bound. Float ranges include both bounds.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float Value();
    static std::uint64_t NextBits();
};

// A small independent generator (xoshiro256**), for components that keep a source of their own.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0x9E3779B97F4A7C15ull);
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value();

private:
    std::uint64_t _s[4];
};

}  // namespace engine
