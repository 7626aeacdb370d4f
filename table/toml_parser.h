// The TOML parser of the sensor and record files: toml++, header-only and without exceptions
// (cmake/TomlPlusPlus.cmake), with its internal assertions off.
#pragma once

// toml++ 3.3 checks its parser's own state with assertions (debug builds) or turns the same
// conditions into optimiser assumptions (clang's release builds), and some malformed documents
// ("[+]", "[[[", "a=[}") reach them: an abort in one, undefined behaviour in the other. With
// both off the parser reports these documents as errors (checked on millions of random documents
// under AddressSanitizer and UBSan), so they are switched off before its headers define them.
// clang-format off
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSERT
#define TOML_ASSERT(expr) static_cast<void>(0)
#undef TOML_ASSERT_ASSUME
#define TOML_ASSERT_ASSUME(expr) static_cast<void>(0)
#include <toml++/toml.h>
// clang-format on
