// The exchange buffers of a page module (exchange.h).
#include "exchange.h"

#include <utility>

namespace fendu::web {
namespace {

std::string g_input;
std::string g_output;

}  // namespace

// The first `length` input bytes; none when the caller asked for fewer (or was refused).
std::optional<std::string_view> Input(std::uint32_t length) {
    if (length > g_input.size()) return std::nullopt;
    return std::string_view(g_input).substr(0, length);
}

std::uint32_t Answer(std::string text) {
    g_output = std::move(text);
    return static_cast<std::uint32_t>(g_output.size());
}

// A JSON string; the core's texts are digits, signs, points and blanks, but any byte is safe.
void AppendJsonString(std::string& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// An input buffer of at least `length` bytes, valid until the next call of this function; null
// for more than kMostInput bytes.
extern "C" __attribute__((export_name("fendu_input"))) char* FenduInput(std::uint32_t length) {
    if (length > kMostInput) {
        g_input = std::string();
        return nullptr;
    }
    if (g_input.size() < length) g_input.resize(length);
    return g_input.data();
}

// The answer of the last call.
extern "C" __attribute__((export_name("fendu_output"))) const char* FenduOutput() {
    return g_output.data();
}

}  // namespace fendu::web
