/*
 * Exercises the numeric helpers at the edges where plain C++ conversion or arithmetic is undefined
 * or surprising: ties between two integers, floats outside the int range, NaN and int overflow.
 * Integer rounding runs from a parameter table, one test per row. Float-to-text conversion is
 * compared with the C library's own output, so no expected strings are stored. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "progression/GameMath.h"

namespace {

struct RoundCase {
    float value;
    int rounded;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RoundCase; without it a failing row is printed as raw bytes.
void PrintTo(const RoundCase& c, std::ostream* out) { *out << c.value; }

class RoundToEvenTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToEvenTable, HalvesGoToTheEvenNeighbourAndHugeValuesSaturate) {
    EXPECT_EQ(RoundToEven(GetParam().value), GetParam().rounded) << GetParam().value;
}

// 115.5 goes up to 116 but 16.5 goes down to 16, as the even neighbour wins a tie; 159.49998f is
// just under a tie and goes down. INT_MAX has no exact float, so 2147483648.f is the first float
// above the range, while -2147483648.f is exactly INT_MIN and fits. NaN maps to 0.
INSTANTIATE_TEST_SUITE_P(Values, RoundToEvenTable,
                         ::testing::Values(RoundCase{115.5f, 116}, RoundCase{16.5f, 16}, RoundCase{32.5f, 32},
                                           RoundCase{12.5f, 12}, RoundCase{13.5f, 14}, RoundCase{0.5f, 0},
                                           RoundCase{1.5f, 2}, RoundCase{-2.5f, -2}, RoundCase{-3.5f, -4},
                                           RoundCase{159.49998f, 159}, RoundCase{27.5f, 28}, RoundCase{2.6f, 3},
                                           RoundCase{-0.4f, 0}, RoundCase{3.0e9f, INT_MAX}, RoundCase{-3.0e9f, INT_MIN},
                                           RoundCase{2147483648.f, INT_MAX}, RoundCase{-2147483648.f, INT_MIN},
                                           RoundCase{std::numeric_limits<float>::infinity(), INT_MAX},
                                           RoundCase{-std::numeric_limits<float>::infinity(), INT_MIN},
                                           RoundCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(GameMathTest, FloatRoundingKeepsHalvesEvenAndPassesNonFiniteValues) {
    EXPECT_EQ(RoundToEvenFloat(204.5f), 204.f);
    EXPECT_EQ(RoundToEvenFloat(205.5f), 206.f);
    // Floats of this size are spaced far more than 1 apart, so the value is already whole.
    EXPECT_EQ(RoundToEvenFloat(1e30f), 1e30f);
    EXPECT_TRUE(std::isinf(RoundToEvenFloat(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(RoundToEvenFloat(std::numeric_limits<float>::quiet_NaN())));
}

TEST(GameMathTest, TruncationAndSumsSaturate) {
    EXPECT_EQ(TruncateToInt(2.9f), 2);
    EXPECT_EQ(TruncateToInt(-2.9f), -2);
    EXPECT_EQ(TruncateToInt(1e20f), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(SaturatingAdd(40, 2), 42);
    EXPECT_EQ(SaturatingSubtract(INT_MIN, 1), INT_MIN);
    // The true result is 2147483648, one more than an int can hold.
    EXPECT_EQ(SaturatingSubtract(0, INT_MIN), INT_MAX);
}

// The text shown for hit points and upgrades is printf's "%.7g", whichever way it is written.
TEST(GameMathTest, GeneralFormatWritesWhatPrintfWrites) {
    const auto printed = [](float v) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
        return std::string(buffer);
    };
    // Seven significant digits are kept: 1234567 prints in full, 12345678 becomes 1.234568e+07.
    // 0.0001f is stored slightly low but rounds back up to print as 0.0001, while 0.00001f takes
    // an exponent.
    const float named[] = {0.f,
                           -0.f,
                           2.f,
                           2.04f,
                           130.f,
                           89.5f,
                           1234567.f,
                           12345678.f,
                           1e9f,
                           0.0001f,
                           0.00001f,
                           -17.25f,
                           3.4028235e38f,
                           1e-45f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (const float v : named) EXPECT_EQ(FormatGeneral(v), printed(v)) << v;
    // Every 997th float bit pattern from one to a million and its fractions.
    for (std::uint32_t bits = 0x3f800000u; bits < 0x49742400u; bits += 997u) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // ASSERT ends the sweep of about 167,000 values at the first mismatch.
        ASSERT_EQ(FormatGeneral(v), printed(v)) << v;
    }
}

}  // namespace
