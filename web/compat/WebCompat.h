#pragma once
// The web build's C++ library (emscripten's libc++ 13) lacks four C++20 pieces the game uses:
// <coroutine> (it has only the experimental one), std::bit_cast, and to_chars/from_chars for
// floating point. This header, forced into every web translation unit, supplies them.
#include <charconv>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <experimental/coroutine>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// The shortest text that reads back as the same float, in fixed or exponent form whichever
// is shorter (fixed on a tie), as the standard's to_chars without a format.
inline to_chars_result to_chars(char* first, char* last, float value) {
    char best[64];
    int length = snprintf(best, sizeof best, "%g", static_cast<double>(value));  // inf and nan
    if (value == value && value - value == 0.f) {
        const auto roundTrips = [value](const char* text) { return strtof(text, nullptr) == value; };
        char exponent[64], fixed[64];
        int e = 0, f = 0;
        for (int digits = 0; digits <= 9; ++digits) {
            e = snprintf(exponent, sizeof exponent, "%.*e", digits, static_cast<double>(value));
            if (roundTrips(exponent)) break;
        }
        for (int decimals = 0; decimals <= 50; ++decimals) {
            f = snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
            if (roundTrips(fixed)) break;
        }
        const bool useFixed = f <= e && roundTrips(fixed);
        length = useFixed ? f : e;
        memcpy(best, useFixed ? fixed : exponent, static_cast<size_t>(length) + 1);
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, best, static_cast<size_t>(length));
    return {first + length, errc()};
}

namespace web_compat {
template <class F>
from_chars_result ParseFloating(const char* first, const char* last, F& value, F (*parse)(const char*, char**)) {
    // from_chars takes no leading spaces or plus sign, and never reads past `last`.
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const F parsed = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}
}  // namespace web_compat

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_compat::ParseFloating<float>(first, last, value, &strtof);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_compat::ParseFloating<double>(first, last, value, &strtod);
}

}  // namespace std
