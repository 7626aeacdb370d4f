// Any bytes into the numeric test and the two conversions of text to number, checked against an
// independent reading of the grammar (number_grammar.h):
// - the numeric test accepts exactly what the grammar accepts and a double can hold, and both
//   conversions have a value exactly for numeric text;
// - numeric text converts to a finite double; the whole number is that double rounded half to
//   even, or none when it does not fit 32 bits;
// - an ASCII text and its full-width spelling (all or some characters replaced, the point as the
//   full-width "．" or the ideographic full stop "。") agree;
// - the general text and both patterns of the converted value have their shapes and values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fendu/number_text.h"
#include "fuzz_check.h"
#include "number_grammar.h"

namespace {

using fendu::fuzz::Repr;
using fendu::grammar::IsDigit;

// The full-width spelling of one ASCII character, or the character itself; the point as U+FF0E or,
// with `ideographic_stop`, as U+3002.
std::string FullWidth(char c, bool ideographic_stop) {
    if (IsDigit(c)) {
        return std::string("\xEF\xBC") + static_cast<char>(0x90 + (c - '0'));
    }
    switch (c) {
        case '.':
            return ideographic_stop ? "\xE3\x80\x82" : "\xEF\xBC\x8E";
        case '+':
            return "\xEF\xBC\x8B";
        case '-':
            return "\xEF\xBC\x8D";
        case 'E':
            return "\xEF\xBC\xA5";
        case 'e':
            return "\xEF\xBD\x85";
        case ' ':
            return "\xE3\x80\x80";
        default:
            return std::string(1, c);
    }
}

// The double rounded to the nearest whole number, an exact half to the even neighbour.
double RoundHalfEven(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;  // exact for every double
    if (fraction > 0.5) return below + 1.0;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// A whole number of units of the last place (decimal digits, leading zeros allowed) as the text
// of a pattern with `places` decimals: no superfluous leading zero, no sign on zero.
std::string Decimals(bool negative, std::string digits, std::size_t places) {
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    const bool zero = digits.empty();
    if (digits.size() < places + 1) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
    return (negative && !zero ? "-" : "") + digits;
}

// One more unit in the last place of a string of decimal digits.
std::string Increment(std::string digits) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) return "1" + digits;
    ++digits[i - 1];
    return digits;
}

// The plain decimal text (a sign place "-" or " ", digits, optional point and digits) rounded to
// `decimals` places, an exact half away from zero, zero shown without a sign.
std::string RoundPlain(std::string_view plain, int decimals) {
    const bool negative = plain[0] == '-';
    plain.remove_prefix(1);
    const std::size_t point = plain.find('.');
    const std::string int_part(plain.substr(0, point));
    std::string frac_part(point == std::string_view::npos ? "" : plain.substr(point + 1));
    const auto places = static_cast<std::size_t>(decimals);
    while (frac_part.size() < places + 1) frac_part += '0';
    const std::string kept = int_part + frac_part.substr(0, places);
    return Decimals(negative, frac_part[places] >= '5' ? Increment(kept) : kept, places);
}

// The general text: a sign place ("-" or a blank), plain digits with no exponent, a point only
// before non-zero trailing digits, at most 15 significant digits, and the value within half a
// unit of the 15th digit.
void CheckGeneralText(double value) {
    const std::string general = fendu::GeneralText(value);
    const auto detail = [&] {
        return std::string("value " + Repr(value) + " general text \"" + general + "\"");
    };
    FENDU_CHECK(!general.empty() && general[0] == (value < 0 ? '-' : ' '), "general text sign",
                detail());
    const std::string_view body = std::string_view(general).substr(1);
    const std::size_t point = body.find('.');
    bool shape = !body.empty() && IsDigit(body[0]);
    std::size_t significant_begin = std::string_view::npos;
    std::size_t significant_end = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (i == point) continue;
        shape = shape && IsDigit(body[i]);
        if (IsDigit(body[i]) && body[i] != '0') {
            if (significant_begin == std::string_view::npos) significant_begin = i;
            significant_end = i + 1;
        }
    }
    if (point != std::string_view::npos) {
        shape = shape && point + 1 < body.size() && body.back() != '0';
    }
    const std::size_t int_digits = point == std::string_view::npos ? body.size() : point;
    shape = shape && (int_digits == 1 || body[0] != '0');
    FENDU_CHECK(shape, "general text shape", detail());
    if (significant_begin != std::string_view::npos) {
        std::size_t count = significant_end - significant_begin;
        if (point != std::string_view::npos && significant_begin < point &&
            point < significant_end) {
            --count;
        }
        FENDU_CHECK(count <= 15, "general text has at most 15 significant digits", detail());
    }
    const auto back = fendu::grammar::NumberIn(general);
    // Within a 15th digit of the largest double the general text itself may lie beyond it and read
    // back as nothing; no box ever shows such a value.
    if (!back && std::fabs(value) > 1.797693134862315e308) return;
    FENDU_CHECK(back.has_value(), "general text reads back", detail());
    const double tolerance = std::fabs(value) * 5.2e-15 + std::numeric_limits<double>::denorm_min();
    FENDU_CHECK(std::fabs(*back - value) <= tolerance, "general text within half a 15th digit",
                detail());

    for (const auto& [pattern, decimals] :
         {std::pair{fendu::Pattern::kThousandths, 3}, std::pair{fendu::Pattern::kHundredths, 2}}) {
        const std::string shown = fendu::FormatWithPattern(general, pattern);
        const std::string expected = RoundPlain(general, decimals);
        FENDU_CHECK(fendu::fuzz::IsPatternText(shown, decimals) && shown == expected,
                    "pattern rounds the general text half away from zero",
                    detail() + " shown \"" + shown + "\" expected \"" + expected + "\"");
    }
}

void CheckText(std::string_view text) {
    const fendu::grammar::Reading e = fendu::grammar::Read(text);
    const bool numeric = fendu::IsNumeric(text);
    const auto as_double = fendu::TextToDouble(text);
    const auto as_whole = fendu::TextToWholeNumber(text);
    const auto detail = [&] { return std::string("text \"" + std::string(text) + "\""); };
    FENDU_CHECK(numeric == e.numeric, "numeric test follows the grammar", detail());
    FENDU_CHECK(as_double.has_value() == numeric,
                "text to double has a value exactly for numeric text", detail());
    if (!numeric) {
        FENDU_CHECK(!as_whole.has_value(), "non-numeric text has no whole number", detail());
        FENDU_CHECK(fendu::FormatWithPattern(text, fendu::Pattern::kThousandths).empty(),
                    "non-numeric text formats to nothing", detail());
        return;
    }
    const double value = *as_double;
    const auto value_detail = [&] { return std::string(detail() + " read as " + Repr(value)); };
    FENDU_CHECK(std::isfinite(value), "numeric text converts to a finite double", value_detail());
    if (e.exact) {
        // The sign of a zero is not checked: no comparison, cut or text tells -0 from 0.
        FENDU_CHECK(value == e.value, "text to double gives the nearest double",
                    value_detail() + " expected " + Repr(e.value));
    } else {
        FENDU_CHECK(std::fabs(value) < std::numeric_limits<double>::min() &&
                        (value == 0.0 || std::signbit(value) == e.negative),
                    "an underflowing text reads as zero or a subnormal", value_detail());
    }
    const double rounded = RoundHalfEven(value);
    if (rounded >= -2147483648.0 && rounded <= 2147483647.0) {
        FENDU_CHECK(as_whole.has_value() && static_cast<double>(*as_whole) == rounded,
                    "whole number is the double rounded half to even", value_detail());
    } else {
        FENDU_CHECK(!as_whole.has_value(), "no whole number beyond 32 bits", value_detail());
    }
    CheckGeneralText(value);
    const std::string direct = fendu::FormatWithPattern(text, fendu::Pattern::kHundredths);
    FENDU_CHECK(fendu::fuzz::IsPatternText(direct, 2), "numeric text formats to its pattern",
                detail() + " shown \"" + direct + "\"");
}

// The same number spelt in full-width characters, all or some of them, must agree with the
// ASCII spelling: every character replaced, the point by "．" (variant 0) or by "。" (variant 2),
// or the characters the seed picks, each point by either (variant 1).
void CheckFullWidth(std::string_view ascii, unsigned mask_seed) {
    for (unsigned variant = 0; variant < 3; ++variant) {
        std::string wide;
        for (std::size_t i = 0; i < ascii.size(); ++i) {
            const bool replace = variant != 1 || ((mask_seed >> (i % 8)) & 1U) != 0;
            const bool stop = variant == 2 || (variant == 1 && ((mask_seed >> (i % 7)) & 2U) != 0);
            wide += replace ? FullWidth(ascii[i], stop) : std::string(1, ascii[i]);
        }
        const auto detail = [&] {
            return std::string("ascii \"" + std::string(ascii) + "\" full-width \"" + wide + "\"");
        };
        FENDU_CHECK(fendu::IsNumeric(wide) == fendu::IsNumeric(ascii),
                    "full-width numeric test agrees", detail());
        const auto a = fendu::TextToDouble(ascii);
        const auto w = fendu::TextToDouble(wide);
        FENDU_CHECK(a.has_value() == w.has_value() && (!a || *a == *w),
                    "full-width text to double agrees", detail());
        FENDU_CHECK(fendu::TextToWholeNumber(ascii) == fendu::TextToWholeNumber(wide),
                    "full-width text to whole number agrees", detail());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckText(text);
    bool ascii = true;
    unsigned mask_seed = 0;
    for (std::size_t i = 0; i < size; ++i) {
        ascii = ascii && data[i] < 0x80;
        mask_seed = mask_seed * 31U + data[i];
    }
    if (ascii) CheckFullWidth(text, mask_seed);
    return 0;
}
