/*
 * Computes an effect's particles afresh for a given age, with nothing carried over between calls.
 * At turns away unusable input and picks a look function by name, which appends its particles to
 * the output list. Scatter comes from Rand, which hashes the seed, the particle's index and a
 * channel through Mix, so a particle keeps its own direction, size and speed as the age grows.
 * Sparks serves the looks that throw everything out at the start, Emitted those that keep giving
 * birth at a rate.
 */
#include "app/ParticleArt.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {
constexpr float PI = 3.14159265f;
using Shape = Particle::Shape;

// A number in [0, 1) from a seed and a particle index and channel.
float Rand(std::uint32_t seed, int index, int channel) {
    // The factor keeps the channels of neighbouring particles apart: particle 1 starts at 7919,
    // far beyond the few channels particle 0 uses.
    std::uint32_t h = ParticleArt::Mix(seed, static_cast<std::uint32_t>(index) * 7919u + static_cast<std::uint32_t>(channel));
    // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(h >> 8) / 16777216.f;
}

glm::vec4 Fade(glm::vec4 c, float alpha) { return {c.r, c.g, c.b, c.a * std::clamp(alpha, 0.f, 1.f)}; }
// Moves the colour towards white and keeps its alpha: a channel of 0.2 with t 0.5 becomes 0.6.
glm::vec4 Lighter(glm::vec4 c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }

// Sparks thrown out from the centre at the start and slowing down, fading over their life.
void Sparks(const ParticleLook& l, float age, std::uint32_t seed, int count, float reach, float life,
            std::vector<Particle>& out) {
    for (int i = 0; i < count; ++i) {
        // A spark lives 70 to 100 percent of the given life, so they do not all go out together.
        const float t = age / (life * (0.7f + 0.3f * Rand(seed, i, 0)));
        if (t >= 1.f) continue;
        // One spark to an equal slice of the circle, placed at random within it: of 12 sparks,
        // number 3 lies between 90 and 120 degrees. This avoids gaps and clumps.
        const float a = 2 * PI * (static_cast<float>(i) + Rand(seed, i, 1)) / static_cast<float>(count);
        const float tilt = (Rand(seed, i, 2) - 0.5f) * 1.2f;
        // The last factor slows the spark down: at half its life it has already covered 75 percent
        // of its way.
        const float dist = reach * (0.55f + 0.45f * Rand(seed, i, 3)) * (1.f - (1.f - t) * (1.f - t));
        const glm::vec3 dir{std::cos(a), std::sin(a), tilt};
        Particle p;
        p.shape = (i % 3 == 0) ? Shape::Star : Shape::Dot;
        p.offset = dir * dist;
        p.radius = l.size * (p.shape == Shape::Star ? 0.08f : 0.045f) * (0.8f + 0.4f * Rand(seed, i, 4)) * (1.f - 0.6f * t);
        p.angleDegrees = 360.f * Rand(seed, i, 5) + 200.f * age;
        p.color = Fade(Lighter(l.color, 0.35f * Rand(seed, i, 6)), 1.f - t * t);
        out.push_back(p);
    }
}

void GlowLook(const ParticleLook& l, float age, std::uint32_t seed, std::vector<Particle>& out) {
    const float pulse = 1.f + 0.15f * std::sin(age * 6.f + Rand(seed, 0, 0) * 6.f);
    out.push_back({Shape::Glow, {0, 0, 0}, l.size * 1.2f * pulse, 0.f, Fade(l.color, 0.7f)});
    // Four dots start a quarter turn apart; the next one always circles 0.4 radians a second
    // faster, so their spacing keeps changing.
    for (int i = 0; i < 4; ++i) {
        const float a = age * (2.f + static_cast<float>(i) * 0.4f) + static_cast<float>(i) * PI * 0.5f;
        const float r = l.size * (0.9f + 0.3f * std::sin(age * 3.f + static_cast<float>(i)));
        out.push_back({Shape::Dot, {r * std::cos(a), r * std::sin(a), 0}, l.size * 0.14f, 0.f, Lighter(l.color, 0.5f)});
    }
}

void FlareLook(const ParticleLook& l, float age, std::uint32_t seed, std::vector<Particle>& out) {
    // The lower limit keeps the division below valid for an effect with a duration of zero.
    const float d = std::max(l.duration, 0.05f);
    const float t = age / d;
    if (t < 1.f) {
        out.push_back({Shape::Glow, {0, 0, 0}, l.size * (0.25f + 0.25f * t), 0.f, Fade(l.color, 0.5f * (1.f - t))});
        out.push_back({Shape::Star, {0, 0, 0}, l.size * 0.3f * (1.f - t), age * 240.f, Fade(Lighter(l.color, 0.5f), 1.f - t)});
    }
    Sparks(l, age, seed, 12, l.size * 1.0f, d, out);
}

void BurstLook(const ParticleLook& l, float age, std::uint32_t seed, std::vector<Particle>& out) {
    const float d = std::max(l.duration, 0.05f);
    const float t = age / d;
    if (t < 1.f) {
        out.push_back({Shape::Glow, {0, 0, 0}, l.size * (0.25f + 0.35f * t), 0.f, Fade(l.color, (1.f - t) * 0.55f)});
        // A paler core flashes during the first 35 percent of the duration and fades to nothing by
        // its end.
        if (t < 0.35f)
            out.push_back({Shape::Glow, {0, 0, 0}, l.size * 0.4f, 0.f, Fade(Lighter(l.color, 0.7f), 0.8f * (1.f - t / 0.35f))});
    }
    Sparks(l, age, seed, 18, l.size * 1.2f, d, out);
}

// Emitted particles: born at the rate, each living `life` seconds (a looping effect keeps
// emitting, another stops at its duration and lets the last ones finish).
template <class Make>
void Emitted(const ParticleLook& l, float age, float life, Make&& make) {
    // At least 1, since the births below are divided by it, and at most 200, which bounds the
    // particles alive at once.
    const float rate = static_cast<float>(std::clamp(l.rate, 1, 200));
    const float lastBirth = l.loop ? age : std::min(age, l.duration);
    // The index is the particle's identity, so it must come from the birth time and not from a
    // count of the living. At age 3 with life 0.5 and rate 30, the loop runs from 75 to 90.
    const int first = std::max(0, static_cast<int>(std::floor((age - life) * rate)));
    // Once emission has stopped for longer than a life, last falls below first and nothing is
    // made: with duration 1 in the example above, last is 30.
    const int last = static_cast<int>(std::floor(lastBirth * rate));
    for (int i = first; i <= last; ++i) {
        const float born = static_cast<float>(i) / rate;
        const float t = (age - born) / life;
        // Rounding down can let in a particle that has just finished its life.
        if (t < 0.f || t >= 1.f) continue;
        make(i, t);
    }
}

void SparksLook(const ParticleLook& l, float age, std::uint32_t seed, std::vector<Particle>& out) {
    // Sparks only, thrown out in a ring; they live the effect's duration.
    Sparks(l, age, seed, 14, l.size * 2.f, std::max(l.duration, 0.05f), out);
}

void TrailLook(const ParticleLook& l, float age, std::uint32_t seed, std::vector<Particle>& out) {
    // The head: the moving spark itself; the tail is drawn from where it has been.
    out.push_back({Shape::Glow, {0, 0, 0}, l.size * 1.1f, 0.f, Fade(l.color, 0.55f)});
    out.push_back({Shape::Dot, {0, 0, 0}, l.size * 0.3f, 0.f, Lighter(l.color, 0.6f)});
    Emitted(l, age, 0.35f, [&](int i, float t) {
        const float a = Rand(seed, i, 0) * 2 * PI;
        const float r = l.size * 0.8f * t;
        out.push_back({Shape::Dot, {r * std::cos(a), r * std::sin(a), 0}, l.size * 0.18f * (1.f - t), 0.f,
                       Fade(Lighter(l.color, 0.4f), 1.f - t)});
    });
}

void CoinsLook(const ParticleLook& l, float age, std::uint32_t seed, std::vector<Particle>& out) {
    // A bag's worth of coins tumbling around the flight's centre, with a golden shine.
    out.push_back({Shape::Glow, {0, 0, 0}, l.size * 1.4f, 0.f, Fade(l.color, 0.45f)});
    for (int i = 0; i < 7; ++i) {
        // Evenly spread starting angles, with 3 to 4 radians a second for each coin, so they
        // overtake one another.
        const float a = age * (3.f + Rand(seed, i, 0)) + 2 * PI * static_cast<float>(i) / 7.f;
        const float r = l.size * (0.35f + 0.35f * Rand(seed, i, 1));
        Particle p;
        p.shape = Shape::Coin;
        p.offset = {r * std::cos(a), r * std::sin(a) * 0.8f, 0};
        p.radius = l.size * (0.26f + 0.08f * Rand(seed, i, 2));
        p.angleDegrees = age * 300.f * (Rand(seed, i, 3) - 0.5f);
        // White leaves the coin picture its own colours; the effect gives it nothing but its
        // alpha.
        p.color = glm::vec4(1.f, 1.f, 1.f, l.color.a);
        out.push_back(p);
    }
    Emitted(l, age, 0.5f, [&](int i, float t) {
        const float a = Rand(seed, i, 4) * 2 * PI;
        const float r = l.size * (0.5f + 0.9f * t);
        out.push_back({Shape::Star, {r * std::cos(a), r * std::sin(a), 0}, l.size * 0.12f * (1.f - t), age * 180.f,
                       Fade(Lighter(l.color, 0.6f), 1.f - t)});
    });
}

void SmokeLook(const ParticleLook& l, float age, std::uint32_t seed, std::vector<Particle>& out) {
    const float d = std::max(l.duration, 0.05f);
    for (int i = 0; i < 14; ++i) {
        // Puffs start within the first quarter of the duration and live three quarters of it, so
        // the last is gone by the end: with d 2, starts lie below 0.5 and lives last 1.5.
        const float start = 0.25f * d * Rand(seed, i, 0);
        const float t = (age - start) / (0.75f * d);
        if (t < 0.f || t >= 1.f) continue;
        const float a = 2 * PI * Rand(seed, i, 1);
        const float spread = l.size * (0.3f + 0.7f * t) * (0.5f + 0.5f * Rand(seed, i, 2));
        Particle p;
        p.shape = Shape::Puff;
        p.offset = {spread * std::cos(a), l.size * 0.2f + l.size * 1.1f * t * (0.6f + 0.4f * Rand(seed, i, 3)),
                    spread * std::sin(a)};
        p.radius = l.size * (0.25f + 0.35f * t);
        // Fades in over the first sixth of the puff's life, where t * 6 reaches 1, so that puffs
        // do not pop into view, and fades out over the whole of it.
        p.color = Fade(l.color, (1.f - t) * std::min(1.f, t * 6.f) * 0.85f);
        out.push_back(p);
    }
}

void ConfettiLook(const ParticleLook& l, float age, std::uint32_t seed, std::vector<Particle>& out) {
    static const glm::vec4 palette[] = {{1.f, 0.35f, 0.35f, 1}, {1.f, 0.8f, 0.2f, 1}, {0.35f, 0.8f, 1.f, 1},
                                        {0.5f, 0.95f, 0.45f, 1}, {0.9f, 0.5f, 1.f, 1}, {1.f, 1.f, 1.f, 1}};
    const float life = 2.4f;
    Emitted(l, age, life, [&](int i, float t) {
        // Falls from above the effect over a wide band, swaying as it goes.
        const float x = (Rand(seed, i, 0) - 0.5f) * l.size * 24.f + std::sin(t * 9.f + static_cast<float>(i)) * l.size * 0.8f;
        // A chip starts 14 sizes above the effect and ends between 7 and 16 sizes below it,
        // depending on its own speed.
        const float y = l.size * 14.f - t * l.size * 30.f * (0.7f + 0.3f * Rand(seed, i, 1));
        Particle p;
        p.shape = Shape::Chip;
        p.offset = {x, y, 0};
        p.radius = l.size * (0.35f + 0.2f * Rand(seed, i, 2));
        p.angleDegrees = 360.f * Rand(seed, i, 3) + t * 720.f * (Rand(seed, i, 4) - 0.5f);
        // Chosen by hash from the chip's index, so a chip keeps its colour while it falls.
        glm::vec4 c = palette[ParticleArt::Mix(seed, static_cast<std::uint32_t>(i)) % 6];
        // Full alpha until three quarters of the life, then a quick fade.
        c.a = l.color.a * std::min(1.f, (1.f - t) * 4.f);
        p.color = c;
        out.push_back(p);
    });
}
}  // namespace

// Joins the two values, then alternates shifts and odd multiplications so that neighbouring inputs
// give unrelated results. Unsigned overflow wraps by definition, so the result is the same on all
// platforms. A change to a constant here scatters the effects differently.
std::uint32_t ParticleArt::Mix(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

std::vector<Particle> ParticleArt::At(const ParticleLook& l, float age, std::uint32_t seed) {
    std::vector<Particle> out;
    // The comparisons are negated so that a size or age that is not a number also gives an empty
    // list.
    if (!(l.size > 0.f) || l.look == "none" || !(age >= 0.f)) return out;
    if (l.look == "glow") GlowLook(l, age, seed, out);
    else if (l.look == "flare") FlareLook(l, age, seed, out);
    else if (l.look == "burst") BurstLook(l, age, seed, out);
    else if (l.look == "trail") TrailLook(l, age, seed, out);
    else if (l.look == "sparks") SparksLook(l, age, seed, out);
    else if (l.look == "coins") CoinsLook(l, age, seed, out);
    else if (l.look == "smoke") SmokeLook(l, age, seed, out);
    else if (l.look == "confetti") ConfettiLook(l, age, seed, out);
    else if (l.loop || age < l.duration) {  // a look not known here: a small soft glow
        out.push_back({Shape::Glow, {0, 0, 0}, l.size * 0.6f, 0.f, Fade(l.color, 0.5f)});
    }
    return out;
}

}  // namespace app
