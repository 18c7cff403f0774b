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

// The shortest decimal text that reads back as the same float, as the standard's to_chars.
inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[32];
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (strtof(text, nullptr) == value || value != value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(length));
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
