#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace app {

// The particles of an effect at a moment, drawn procedurally from the effect's look, colour,
// size and age: the same inputs always give the same particles, and nothing in the scene is
// touched. Offsets and radii are in the effect's units (world units in the world, canvas
// units on an interface), x right and y up; the front end projects them.
struct Particle {
    enum class Shape { Dot, Glow, Star, Coin, Chip, Puff };
    Shape shape = Shape::Dot;
    glm::vec3 offset{0.f};
    float radius = 0.f;
    float angleDegrees = 0.f;
    glm::vec4 color{1.f};
};

struct ParticleLook {
    std::string look;   // "glow", "flare", "burst", "sparks", "trail", "coins", "smoke", "confetti", "none"
    glm::vec4 color{1.f};
    float size = 1.f;
    float duration = 1.f;
    bool loop = false;
    int rate = 30;      // particles per second, for the looks that keep emitting
};

class ParticleArt {
public:
    // age in seconds since the effect started; seed tells effects of one look apart.
    static std::vector<Particle> At(const ParticleLook& look, float age, std::uint32_t seed);
    // A stable number from a few integers, for seeding and scattering.
    static std::uint32_t Mix(std::uint32_t a, std::uint32_t b);
};

}  // namespace app
