#include "fendu/fixed_point.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "fendu/number_text.h"

namespace fendu {
namespace {

constexpr std::size_t kMostIntegerDigits = 15;
constexpr int kMostPlaces = 18;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string Text(FixedPoint value) {
    // The digits of |units| (on the unsigned value, so the most negative one has them too), with
    // at least one before the point, written from the right into one buffer.
    std::uint64_t magnitude = value.units < 0 ? 0 - static_cast<std::uint64_t>(value.units)
                                              : static_cast<std::uint64_t>(value.units);
    std::array<char, 48> buffer{};
    std::size_t at = buffer.size();
    const auto places = static_cast<std::size_t>(std::clamp(value.places, 0, 18));
    for (std::size_t k = 0; k < places; ++k) {
        buffer[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (places > 0) buffer[--at] = '.';
    do {
        buffer[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value.units < 0) buffer[--at] = '-';
    return std::string(buffer.data() + at, buffer.size() - at);
}

std::string PlainText(FixedPoint value) {
    std::string text = Text(value);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::optional<std::int64_t> UnitsAt(FixedPoint value, int places) {
    if (places < 0 || places > kMostPlaces) return std::nullopt;
    std::int64_t units = value.units;
    for (int p = value.places; p > places; --p) {
        if (units % 10 != 0) return std::nullopt;
        units /= 10;
    }
    const std::int64_t scale = PowerOfTen(places - std::min(places, value.places));
    std::int64_t scaled = 0;
    if (__builtin_mul_overflow(units, scale, &scaled)) return std::nullopt;
    return scaled;
}

ParsedDecimal ParseDecimal(std::string_view text) {
    const ParsedDecimal refused{{}, DecimalProblem::kNotADecimal};
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t integer_begin = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == integer_begin) return refused;
    std::string_view integer = text.substr(integer_begin, i - integer_begin);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction_begin = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == fraction_begin) return refused;
        fraction = text.substr(fraction_begin, i - fraction_begin);
    }
    if (i != text.size()) return refused;
    while (integer.starts_with('0')) integer.remove_prefix(1);
    while (fraction.ends_with('0')) fraction.remove_suffix(1);
    if (integer.size() > kMostIntegerDigits) return {{}, DecimalProblem::kTooLarge};
    // 18 digits in all always fit 64 bits.
    if (fraction.size() > static_cast<std::size_t>(kMostPlaces) ||
        integer.size() + fraction.size() > 18)
        return {{}, DecimalProblem::kTooManyPlaces};
    std::int64_t units = 0;
    for (char c : integer) units = units * 10 + (c - '0');
    for (char c : fraction) units = units * 10 + (c - '0');
    return {{negative ? -units : units, static_cast<int>(fraction.size())}, std::nullopt};
}

}  // namespace fendu
