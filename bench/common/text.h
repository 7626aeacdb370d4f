// Locale-free number text for the benchmarks' reports and arguments: std::to_chars and
// std::from_chars only, never printf or streams, so a report reads the same under any locale.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace fendu::bench {

// The value with exactly `decimals` digits after the point ("12.50").
inline std::string Fixed(double value, int decimals) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::fixed, decimals);
    return std::string(buf.data(), res.ptr);
}

inline std::string Whole(long long value) {
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), res.ptr);
}

// The text padded with blanks to `width`, on the right (left-aligned) or on the left.
inline std::string PadRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}
inline std::string PadLeft(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
    return out;
}

// A whole positive number given on the command line, or the fallback when the text is not one.
inline int ReadPositive(const char* text, int fallback) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), value);
    return ec == std::errc() && *end == '\0' && value > 0 ? value : fallback;
}

}  // namespace fendu::bench
