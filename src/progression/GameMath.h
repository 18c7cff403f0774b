#pragma once

#include <string>

// Arithmetic shared by the stats, the economy and the duel. Values read from the saved
// profile can hold anything (a profile edited by hand), so integer sums saturate at the
// int range instead of wrapping, and float-to-int conversions are range-checked.

// Nearest integer, exact halves to the even neighbour (115.5 -> 116, 16.5 -> 16).
// Values beyond the int range give INT_MAX or INT_MIN; NaN gives 0.
int RoundToEven(float value);

// The same rounding kept as a float (halves to even; infinities and NaN pass through).
float RoundToEvenFloat(float value);

// Truncation towards zero, saturated like RoundToEven.
int TruncateToInt(float value);

// a + b and a - b, saturated at INT_MIN and INT_MAX.
int SaturatingAdd(int a, int b);
int SaturatingSubtract(int a, int b);

// The general number format of at most seven significant digits, as printf's "%.7g" writes it
// (2.04, 2, 1e+09): whole values show without decimals.
std::string FormatGeneral(float value);
