// The TOML parser of the sensor and record files: toml++, header-only and without exceptions
// (cmake/TomlPlusPlus.cmake), with its internal assertions off.
#pragma once

// toml++ 3.3 checks its parser's own state with assertions (debug builds) or turns the same
// conditions into optimiser assumptions (clang's release builds), and some malformed documents
// ("[+]", "[[[", "a=[}") reach them: an abort in one, undefined behaviour in the other. With
// both off the parser reports these documents as errors (checked on millions of random documents
// under AddressSanitizer and UBSan), so they are switched off before its headers define them.
// toml++ reads floats through a string stream where it finds no std::from_chars for double, as
// with GCC, clang and libc++ 14; in the page's module that stream would link iostreams, their
// locales and the WASI imports they need. There the parser takes fast_float (the one double
// parser of the core, correctly rounded) in its place.
#if defined(__wasi__)
#define TOML_FLOAT_CHARCONV 1
#include <charconv>
#include <system_error>

#include <fast_float/fast_float.h>
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const fast_float::from_chars_result r = fast_float::from_chars(first, last, value);
    return {r.ptr, r.ec};
}
}  // namespace std
#endif
// clang-format off
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSERT
#define TOML_ASSERT(expr) static_cast<void>(0)
#undef TOML_ASSERT_ASSUME
#define TOML_ASSERT_ASSUME(expr) static_cast<void>(0)
#include <toml++/toml.h>
// clang-format on
