#pragma once

#include <bit>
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

// Inline: the bot draws two of these for every point of its strokes.
inline std::uint64_t RandomStream::Next() {
    const std::uint64_t result = std::rotl(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = std::rotl(_s[3], 45);
    return result;
}

inline float RandomStream::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

inline float RandomStream::Range(float minInclusive, float maxInclusive) {
    const float v = minInclusive + (maxInclusive - minInclusive) * Value();
    if (minInclusive <= maxInclusive) return v < minInclusive ? minInclusive : (v > maxInclusive ? maxInclusive : v);
    return v;
}

}  // namespace engine
