// The buffers through which the page and a WebAssembly module of the core exchange bytes, the
// same in both of the page's modules (exchange.cpp, linked into each): the caller asks for an
// input buffer of the size it needs (fendu_input), writes UTF-8 there and makes one call; the
// answer lies in the output buffer (fendu_output) until the next call, its length the call's
// result.
//
// An input of more than kMostInput bytes is refused: fendu_input answers null, and every call
// then answers 0 bytes until a smaller input is asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fendu::web {

// Far beyond any entry or argument list the page makes (a box holds at most 32767 characters),
// and far below what the module's memory can hold.
constexpr std::uint32_t kMostInput = 16 << 20;

// The first `length` input bytes; none when the caller asked for fewer (or was refused).
std::optional<std::string_view> Input(std::uint32_t length);

// Keeps the text as the call's answer; its length.
std::uint32_t Answer(std::string text);

// A JSON string; the core's texts are digits, signs, points and blanks, but any byte is safe.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace fendu::web
