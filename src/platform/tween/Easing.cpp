/*
 * Maps normalised time to eased progress with closed formulas. Evaluate settles the two ends
 * first, then switches on the shape; the bounce shapes are built from OutBounce by mirroring and
 * halving. Nothing is stored between calls.
 */
#include "platform/tween/Easing.h"

#include <cmath>

namespace engine {
namespace {
constexpr float PI = 3.14159265358979323846f;

// Four parabolas of equal steepness, each after the first shifted and lifted so that neighbours
// meet at 1. At t = 1 / 2.75 the first gives 1, and the second gives 7.5625 * (0.5 / 2.75)^2 +
// 0.75 = 1; it dips to 0.75 at t = 1.5 / 2.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float s) {
    // The ends are returned outright because some formulas miss them: InExpo at 0 would give
    // 2^-10, about 0.001.
    if (!(t > 0.f)) return 0.f;  // also NaN
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * PI * 0.5f);
        case Ease::OutSine:
            return std::sin(t * PI * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(PI * t) - 1.f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.f - t;
            return 1.f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.f * t * t * t * t;
            const float u = 1.f - t;
            return 1.f - 8.f * u * u * u * u;
        }
        case Ease::InExpo:
            return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case Ease::InBack:
            // Negative while t < s / (s + 1), about 0.63 for the default s, which is the pull
            // backwards. At t = 0.5 it gives about -0.088.
            return t * t * ((s + 1.f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + u * u * ((s + 1.f) * u + s);
        }
        case Ease::InOutBack: {
            // Whatever k is, the halves meet at 0.5: u is 1 where the first ends and -1 where the
            // second starts.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.f * t;
                return 0.5f * (u * u * ((k + 1.f) * u - k));
            }
            const float u = 2.f * t - 2.f;
            return 0.5f * (u * u * ((k + 1.f) * u + k) + 2.f);
        }
        case Ease::InElastic: {
            // The sine repeats every 0.3 of t, and the offset 10.75 puts it at -1 when t = 1, so
            // the product ends at 1.
            constexpr float c = 2.f * PI / 3.f;
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.f * PI / 3.f;
            return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * c) + 1.f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.f * PI / 4.5f;
            if (t < 0.5f) return -0.5f * std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c);
            return 0.5f * std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) + 1.f;
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 gives 0.5 *
            // (1 - OutBounce(0.5)), about 0.117.
            return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * (1.f + OutBounce(2.f * t - 1.f));
    }
    // Reached just for a value outside the enumerators, which is then eased linearly.
    return t;
}

}  // namespace engine
