#include "progression/GameMath.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {
constexpr double INT_RANGE_TOP = 2147483648.0;  // 2^31, the first value beyond INT_MAX

int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= INT_RANGE_TOP) return INT_MAX;
    if (value < -INT_RANGE_TOP) return INT_MIN;
    return static_cast<int>(value);
}

// Nearest whole number, exact halves to the even neighbour. Exact in double for any float.
double NearestEven(double v) {
    const double down = std::floor(v);
    const double frac = v - down;
    if (frac > 0.5) return down + 1.0;
    if (frac < 0.5) return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}
}  // namespace

int RoundToEven(float value) {
    if (!std::isfinite(value)) return SaturateToInt(value);
    return SaturateToInt(NearestEven(static_cast<double>(value)));
}

float RoundToEvenFloat(float value) {
    if (!std::isfinite(value)) return value;
    return static_cast<float>(NearestEven(static_cast<double>(value)));
}

int TruncateToInt(float value) {
    if (!std::isfinite(value)) return SaturateToInt(value);
    return SaturateToInt(std::trunc(static_cast<double>(value)));
}

int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

int SaturatingSubtract(int a, int b) {
    const long long diff = static_cast<long long>(a) - b;
    if (diff > INT_MAX) return INT_MAX;
    if (diff < INT_MIN) return INT_MIN;
    return static_cast<int>(diff);
}

std::string FormatGeneral(float value) {
    char buffer[32];
    // The opponent search's panels write hit points a few hundred times a duel: where the
    // standard library has it, to_chars writes the same text at a fraction of printf's cost.
#if defined(__cpp_lib_to_chars)
    char* end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 7).ptr;
    return std::string(buffer, end);
#else
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
#endif
}
