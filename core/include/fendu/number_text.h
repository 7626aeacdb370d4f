// Number text: the numeric test, text to number, the cuts and the display of a result.
//
// Everything here is locale-free: the decimal point is always ".", no digit grouping is read or
// written, and the C library's locale (which QApplication switches to the user's) is never
// consulted.
//
// Input text is UTF-8. Accepted grammar, after leading and trailing blanks are ignored:
//
//     [sign] digits [ "." [digits] ] [exponent]
//     [sign] "." digits [exponent]
//     sign     = "+" | "-"
//     exponent = ("E" | "e") [sign] digits
//
// and the number must lie within the range of a double (a magnitude that overflows is not numeric;
// one that underflows reads as the nearest double, zero or subnormal). Blanks are U+0020 and the
// ideographic space U+3000. Chinese input methods type full-width forms, so the full-width digits
// U+FF10..U+FF19, point U+FF0E, signs U+FF0B and U+FF0D and exponent letters U+FF25 and U+FF45
// count exactly as their ASCII forms, mixed freely with them. The ideographic full stop U+3002,
// which the "." key types in an input method's Chinese punctuation mode, is a point too: a text
// holds at most one point, whichever of the three it is.
//
// Numeric:     "12"  " 12 "  "-0.5"  "+3"  ".5"  "5."  "1e3"  "1E-2"  "１２．５"  "\u3000７"
//              "12。5"
// Not numeric: ""  "  "  "-"  "."  "1e"  "abc"  "1,5"  "0x10"  "1e400"  "1 2"  "--1"
//              "1。2．3"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fendu {

// The numeric test.
bool IsNumeric(std::string_view text);

// The number the text denotes, as the nearest double; no value exactly when the text is not
// numeric.
std::optional<double> TextToDouble(std::string_view text);

// The number the text denotes, as its nearest double rounded to the nearest integer with an exact
// half going to the even neighbour ("12.5" gives 12, "-0.5" gives 0). No value when the text is
// not numeric, or when the rounded value lies outside -2147483648 .. 2147483647 (no whole-number
// form, for instance "3e9").
std::optional<std::int32_t> TextToWholeNumber(std::string_view text);

// The value rounded to the nearest integer, an exact half going to the even neighbour; no value
// when that lies outside -2147483648 .. 2147483647 (or for a NaN). TextToWholeNumber is this of
// TextToDouble, for a caller that has read the number already.
std::optional<std::int32_t> NearestWholeNumber(double value);

// 10 to the power `exponent`, 0 .. 18: the scale between whole units and a step of 10^-exponent.
constexpr std::int64_t PowerOfTen(int exponent) {
    std::int64_t power = 1;
    for (int k = 0; k < exponent; ++k) power *= 10;
    return power;
}

// floor(y * 1000) / 1000 and floor(y * 100) / 100, each operation rounded to double; floor goes
// towards minus infinity, so -0.0001 cuts to -0.001.
double CutThousandths(double y);
double CutHundredths(double y);

// The general text of a finite value: plain decimal notation with up to 15 significant digits, no
// trailing zeros, "." as the point, a leading "-" for negative values and a leading blank for zero
// and positive ones. 4.096 gives " 4.096", -0.236 gives "-0.236", 0 and -0 give " 0".
std::string GeneralText(double value);

enum class Pattern {
    kThousandths,  // "#0.000"
    kHundredths,   // "#0.00"
};

// The text of the pattern itself, "#0.000" or "#0.00".
std::string_view PatternText(Pattern pattern);

// A numeric text (normally a general text) formatted with the pattern, the number it denotes
// rounded from its own decimal digits (not from its nearest double):
// at least one digit before the point, exactly three ("#0.000") or two ("#0.00") after it, "-"
// before a negative value, no digit grouping, an exact half rounded away from zero at the last
// digit shown. A value that shows as zero never carries a sign ("0.000", not "-0.000"). Returns
// the empty text for a text that is not numeric.
std::string FormatWithPattern(std::string_view numeric_text, Pattern pattern);

}  // namespace fendu
