// The grammar of number text (fendu/number_text.h) read a second time, independently of the core,
// for what the tests, the soak and the fuzzers expect: a text is a number exactly when, after
// leading and trailing blanks, it is
//
//     [sign] digits [ "." [digits] ] [exponent]   or   [sign] "." digits [exponent]
//     sign = "+" | "-",  exponent = ("E" | "e") [sign] digits
//
// and its magnitude does not overflow a double. Blanks are U+0020 and U+3000; the full-width
// digits, point, signs and exponent letters count as their ASCII forms, and the ideographic full
// stop U+3002 as a point. The text is UTF-8.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace fendu::grammar {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text with every full-width form, the ideographic space and the ideographic full stop in its
// ASCII form; every other byte beyond ASCII becomes '\x01', which no number contains.
inline std::string ToAscii(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out += static_cast<char>(b0);
            continue;
        }
        char ascii = '\0';
        if (i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) ascii = ' ';  // U+3000
            if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x82) ascii = '.';  // U+3002
            if (b0 == 0xEF && b1 == 0xBC) {
                if (b2 >= 0x90 && b2 <= 0x99) ascii = static_cast<char>('0' + (b2 - 0x90));
                if (b2 == 0x8E) ascii = '.';  // U+FF0E
                if (b2 == 0x8B) ascii = '+';  // U+FF0B
                if (b2 == 0x8D) ascii = '-';  // U+FF0D
                if (b2 == 0xA5) ascii = 'E';  // U+FF25
            }
            if (b0 == 0xEF && b1 == 0xBD && b2 == 0x85) ascii = 'e';  // U+FF45
        }
        if (ascii != '\0') {
            out += ascii;
            i += 2;
        } else {
            out += '\x01';
        }
    }
    return out;
}

struct Reading {
    bool numeric = false;   // the text is a number a double can hold
    bool exact = false;     // `value` is its nearest double; false when the magnitude underflows
    double value = 0.0;     // the nearest double; 0 (of the text's sign) when it underflows
    bool negative = false;  // the text carries a minus sign
};

// The text read by the grammar above.
inline Reading Read(std::string_view utf8) {
    Reading reading;
    const std::string ascii = ToAscii(utf8);
    std::string_view text = ascii;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string int_digits;
    std::string frac_digits;
    while (i < text.size() && IsDigit(text[i])) int_digits += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) frac_digits += text[i++];
    }
    if (int_digits.empty() && frac_digits.empty()) return reading;
    long long exponent = 0;
    std::string exponent_text;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_text += text[i++];
        const std::size_t digits_begin = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            exponent_text += text[i];
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == digits_begin) return reading;
        if (exponent_text[0] == '-') exponent = -exponent;
    }
    if (i != text.size()) return reading;

    // The decimal exponent of the first non-zero digit, to tell overflow from underflow.
    bool all_zero = true;
    long long lead_exponent = 0;
    for (std::size_t k = 0; all_zero && k < int_digits.size(); ++k) {
        if (int_digits[k] == '0') continue;
        all_zero = false;
        lead_exponent = static_cast<long long>(int_digits.size() - 1 - k) + exponent;
    }
    for (std::size_t k = 0; all_zero && k < frac_digits.size(); ++k) {
        if (frac_digits[k] == '0') continue;
        all_zero = false;
        lead_exponent = -static_cast<long long>(k + 1) + exponent;
    }

    const std::string number = (negative ? "-" : "") + (int_digits.empty() ? "0" : int_digits) +
                               (frac_digits.empty() ? "" : "." + frac_digits) +
                               (exponent_text.empty() ? "" : "e" + exponent_text);
    double value = 0.0;
    const char* begin = number.data();
    const auto [end, ec] = std::from_chars(begin, begin + number.size(), value);
    reading.negative = negative;
    if (ec == std::errc{} && end == begin + number.size()) {
        reading.numeric = true;
        reading.exact = true;
        reading.value = value;
    } else if (ec == std::errc::result_out_of_range && (all_zero || lead_exponent < 0)) {
        reading.numeric = true;  // underflow: zero or a subnormal of the same sign
        reading.value = negative ? -0.0 : 0.0;
    }
    // Out of range above (a magnitude beyond the largest double): not a number.
    return reading;
}

// The number a text denotes, or none when it is not one (an underflowing magnitude reads as 0).
inline std::optional<double> NumberIn(std::string_view utf8) {
    const Reading reading = Read(utf8);
    if (!reading.numeric) return std::nullopt;
    return reading.value;
}

}  // namespace fendu::grammar
