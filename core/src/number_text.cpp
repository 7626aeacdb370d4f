#include "fendu/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <utility>

#include <fast_float/fast_float.h>

#include "big_integer.h"

namespace fendu {
namespace {

// A numeric text taken apart: the ASCII spelling of the number (no "+", full-width forms mapped,
// ready for the double parser), and its decimal digits for code that works on them directly.
//
// The spelling is a view: into the text itself when that is plain ASCII (the usual case), into
// `mapped` otherwise. A DecimalText is therefore filled in place and can be neither copied nor
// moved: a copy's view would point into the original.
struct DecimalText {
    DecimalText() = default;
    DecimalText(const DecimalText&) = delete;
    DecimalText& operator=(const DecimalText&) = delete;

    bool negative = false;
    std::string mapped;  // the text with full-width forms mapped, when it has any
    std::string_view ascii;
    std::size_t mantissa_begin = 0;  // in ascii: the integer digits, then "." and the fraction
    std::size_t integer_digits = 0;
    std::size_t fraction_begin = 0;  // in ascii
    std::size_t fraction_digits = 0;
    std::int64_t exponent = 0;  // saturated at +-kExponentLimit
    double value = 0.0;         // only when read with kValue
};

constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

// Stands for a malformed UTF-8 sequence; no character of a number.
constexpr char32_t kMalformed = 0xFFFFFFFF;

// The next code point of UTF-8 text, advancing i; overlong forms, surrogates and values beyond
// U+10FFFF are malformed.

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        ++i;
        return kMalformed;
    }
    if (text.size() - i < length) {
        i = text.size();
        return kMalformed;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            i += k;
            return kMalformed;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    i += length;
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kMalformed;
    return cp;
}

bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\u3000'; }

// The ASCII character a code point counts as, or 0 when it takes no part in a number.
char AsciiForm(char32_t cp) {
    if (cp >= U'0' && cp <= U'9') return static_cast<char>(cp);
    if (cp >= U'\uFF10' && cp <= U'\uFF19') return static_cast<char>('0' + (cp - U'\uFF10'));
    switch (cp) {
        case U'.':
        case U'\uFF0E':
        case U'\u3002':  // "。", what the "." key types in an input method's Chinese punctuation
            return '.';
        case U'+':
        case U'\uFF0B':
            return '+';
        case U'-':
        case U'\uFF0D':
            return '-';
        case U'e':
        case U'E':
        case U'\uFF25':
        case U'\uFF45':
            return 'e';
        default:
            return 0;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text between the leading and trailing blanks with every code point in its ASCII form, or no
// value when a code point takes no part in a number or a blank stands inside. Plain ASCII text is
// returned as a view of itself, blanks trimmed (a blank left inside fails the grammar later);
// other text is mapped into `mapped`.
std::optional<std::string_view> MapToAscii(std::string_view text, std::string& mapped) {
    bool ascii = true;
    for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::size_t first = 0;
        std::size_t last = text.size();
        while (first < last && text[first] == ' ') ++first;
        while (last > first && text[last - 1] == ' ') --last;
        return text.substr(first, last - first);
    }
    mapped.reserve(text.size());
    std::size_t pending_blanks = 0;  // blanks seen since the last non-blank
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        if (IsBlank(cp)) {
            ++pending_blanks;
            continue;
        }
        if (pending_blanks > 0 && !mapped.empty()) return std::nullopt;  // a blank inside
        pending_blanks = 0;
        const char c = AsciiForm(cp);
        if (c == 0) return std::nullopt;
        mapped.push_back(c);
    }
    return std::string_view(mapped);
}

// What a reading needs: only whether the text is numeric, or also the double it denotes.
enum class Read { kNumericOnly, kValue };

// The decimal order of the leading significant digit (value = 0.d... * 10^(order + 1)), or no
// value when every digit is 0.
std::optional<std::int64_t> LeadingOrder(const DecimalText& d) {
    for (std::size_t k = 0; k < d.integer_digits; ++k)
        if (d.ascii[d.mantissa_begin + k] != '0')
            return static_cast<std::int64_t>(d.integer_digits - 1 - k);
    for (std::size_t k = 0; k < d.fraction_digits; ++k)
        if (d.ascii[d.fraction_begin + k] != '0') return -static_cast<std::int64_t>(k) - 1;
    return std::nullopt;
}

// Reads the text into d (fresh); false when it is not numeric.
bool ReadDecimal(std::string_view text, DecimalText& d, Read read) {
    const std::optional<std::string_view> mapped = MapToAscii(text, d.mapped);
    if (!mapped) return false;
    const std::string_view m = *mapped;

    std::size_t i = 0;
    const std::size_t n = m.size();
    if (i < n && (m[i] == '+' || m[i] == '-')) {
        d.negative = m[i] == '-';
        ++i;
    }
    d.mantissa_begin = i;
    while (i < n && IsDigit(m[i])) ++i;
    d.integer_digits = i - d.mantissa_begin;
    d.fraction_begin = i;
    if (i < n && m[i] == '.') {
        ++i;
        d.fraction_begin = i;
        while (i < n && IsDigit(m[i])) ++i;
        d.fraction_digits = i - d.fraction_begin;
    }
    if (d.integer_digits + d.fraction_digits == 0) return false;
    if (i < n && (m[i] == 'e' || m[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (m[i] == '+' || m[i] == '-')) {
            exponent_negative = m[i] == '-';
            ++i;
        }
        const std::size_t exponent_begin = i;
        std::int64_t exponent = 0;
        for (; i < n && IsDigit(m[i]); ++i) {
            if (exponent < kExponentLimit) exponent = exponent * 10 + (m[i] - '0');
        }
        if (i == exponent_begin) return false;
        if (exponent > kExponentLimit) exponent = kExponentLimit;
        d.exponent = exponent_negative ? -exponent : exponent;
    }
    if (i != n) return false;

    // The double parser takes no "+" sign; everything else is already in its grammar.
    const std::size_t skip = (n > 0 && m[0] == '+') ? 1 : 0;
    d.ascii = m.substr(skip);
    d.mantissa_begin -= skip;
    d.fraction_begin -= skip;

    // The text is numeric unless its magnitude overflows a double. Below 10^308 it cannot, from
    // 10^309 on it does; only in between is the number itself read to tell.
    if (read == Read::kNumericOnly) {
        const std::optional<std::int64_t> order = LeadingOrder(d);
        if (!order || *order + d.exponent <= 307) return true;
        if (*order + d.exponent >= 309) return false;
    }

    const char* first = d.ascii.data();
    const char* last = first + d.ascii.size();
    // One correctly rounded parser on every platform, whatever the standard library offers.
    // It answers an overflow with an infinity and an underflow with a zero of the text's sign.
    const auto [end, error] =
        fast_float::from_chars(first, last, d.value, fast_float::chars_format::general);
    if (end != last || error != std::errc()) return false;
    return !std::isinf(d.value);
}

// The nearest whole number, an exact half going to the even neighbour.
double RoundHalfEven(double x) {
    const double whole = std::trunc(x);
    const double fraction = std::fabs(x - whole);  // exact
    const double away = whole + (x < 0 ? -1.0 : 1.0);
    if (fraction < 0.5) return whole;
    if (fraction > 0.5) return away;
    return std::fmod(whole, 2.0) == 0.0 ? whole : away;
}

// The general text's digits, written by the core itself: exact integer arithmetic on the double's
// binary value, so the text needs no floating-point formatting of the C++ library (and none of
// its tables) and is the same on every platform.
constexpr int kSignificantDigits = 15;
constexpr std::uint64_t kLargestFifteen = 1'000'000'000'000'000;  // 10^15, the first beyond
// 10^0 .. 10^19, the powers that fit in 64 bits.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) p = std::exchange(power, power * 10);
    return powers;
}();

// The fifteen significant digits of a finite nonzero value's magnitude, rounded from its exact
// binary value to the nearest, an exact half to the even neighbour: |value| is about
// digits * 10^(exponent - 14), with 10^14 <= digits < 10^15.
struct SignificantDigits {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// |value| = mantissa * 2^binary_exponent, exactly.
struct BinaryValue {
    std::uint64_t mantissa = 0;
    int binary_exponent = 0;
};

BinaryValue Decompose(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0) return {fraction, -1074};  // subnormal
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// Rounds quotient + remainder / divisor to the nearest whole number, an exact half to the even
// one, given how the remainder compares with half the divisor (-1 below, 0 equal, 1 above).
std::uint64_t RoundedQuotient(std::uint64_t quotient, int remainder_against_half) {
    const bool up =
        remainder_against_half > 0 || (remainder_against_half == 0 && quotient % 2 == 1);
    return quotient + (up ? 1 : 0);
}

// mantissa * 2^binary_exponent * 10^decimal_exponent rounded to a whole number (half to even),
// for a result below 2^62, in exact big integers: the way for every value.
std::uint64_t ScaledExactly(BinaryValue v, int decimal_exponent) {
    BigInteger numerator(static_cast<std::int64_t>(v.mantissa));
    BigInteger divisor(1);
    if (v.binary_exponent >= 0)
        numerator = numerator.ShiftedLeft(v.binary_exponent);
    else
        divisor = BigInteger::PowerOfTwo(-v.binary_exponent);
    if (decimal_exponent >= 0)
        numerator = numerator * BigInteger::PowerOfTen(decimal_exponent);
    else
        divisor = divisor * BigInteger::PowerOfTen(-decimal_exponent);
    // Long division, one bit of the quotient at a time from 2^61 down.
    constexpr int kQuotientBits = 62;
    std::uint64_t quotient = 0;
    for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
        const BigInteger shifted = divisor.ShiftedLeft(bit);
        quotient <<= 1;
        if (Compare(numerator, shifted) >= 0) {
            numerator = numerator - shifted;
            quotient |= 1;
        }
    }
    // Twice the remainder against the divisor.
    return RoundedQuotient(quotient, Compare(numerator.ShiftedLeft(1), divisor));
}

// The same with 128-bit integers where they hold every step, the usual case (values from about
// 10^-8 up to 10^15): no value when they do not.
std::optional<std::uint64_t> ScaledQuickly(BinaryValue v, int decimal_exponent) {
    __extension__ typedef unsigned __int128 Wide;
    if (decimal_exponent < 0 || decimal_exponent > 22) return std::nullopt;  // 2^53 * 10^22 < 2^127
    constexpr int kMostInOneFactor = static_cast<int>(kPowersOfTen.size()) - 1;
    const int first = std::min(decimal_exponent, kMostInOneFactor);
    Wide product = Wide{v.mantissa} * kPowersOfTen[static_cast<std::size_t>(first)];
    product *= kPowersOfTen[static_cast<std::size_t>(decimal_exponent - first)];
    if (v.binary_exponent >= 0) {  // a whole value; the few beyond 2^52 that get here
        if (product >> 64 != 0 || v.binary_exponent > 8) return std::nullopt;
        const Wide whole = product << v.binary_exponent;
        if (whole >> 62 != 0) return std::nullopt;
        return static_cast<std::uint64_t>(whole);
    }
    const int shift = -v.binary_exponent;
    if (shift > 127) return std::nullopt;
    const Wide quotient = product >> shift;
    if (quotient >> 62 != 0) return std::nullopt;
    const Wide remainder = product - (quotient << shift);
    const Wide half = Wide{1} << (shift - 1);
    return RoundedQuotient(static_cast<std::uint64_t>(quotient),
                           remainder < half ? -1 : (remainder == half ? 0 : 1));
}

SignificantDigits FifteenDigits(double value) {
    const BinaryValue v = Decompose(value);
    // floor(log2 |value|), then floor(log10 2^that), which 78913 / 2^18 gives exactly for every
    // double's order (checked for all of -1074 .. 1023): floor(log10 |value|) or one less.
    const int binary_order = v.binary_exponent + static_cast<int>(std::bit_width(v.mantissa)) - 1;
    int exponent = (binary_order * 78913) >> 18;
    // Scaled by 10^(14 - exponent) the value has fifteen digits before the point, or more while
    // the exponent is still below its order (or rounding carried into a sixteenth): then once less.
    for (;;) {
        const int decimal_exponent = kSignificantDigits - 1 - exponent;
        const std::optional<std::uint64_t> quick = ScaledQuickly(v, decimal_exponent);
        const std::uint64_t digits = quick ? *quick : ScaledExactly(v, decimal_exponent);
        if (digits < kLargestFifteen) return {digits, exponent};
        ++exponent;
    }
}

}  // namespace

bool IsNumeric(std::string_view text) {
    DecimalText decimal;
    return ReadDecimal(text, decimal, Read::kNumericOnly);
}

std::optional<double> TextToDouble(std::string_view text) {
    DecimalText decimal;
    if (!ReadDecimal(text, decimal, Read::kValue)) return std::nullopt;
    return decimal.value;
}

std::optional<std::int32_t> TextToWholeNumber(std::string_view text) {
    const auto value = TextToDouble(text);
    if (!value) return std::nullopt;
    return NearestWholeNumber(*value);
}

std::optional<std::int32_t> NearestWholeNumber(double value) {
    const double rounded = RoundHalfEven(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

double CutThousandths(double y) { return std::floor(y * 1000.0) / 1000.0; }

double CutHundredths(double y) { return std::floor(y * 100.0) / 100.0; }

std::string GeneralText(double value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return negative ? "-nan" : "nan";
    if (std::isinf(value)) return negative ? "-inf" : "inf";
    if (value == 0.0) return " 0";

    const SignificantDigits significant = FifteenDigits(value);
    // The digits without their trailing zeros; value = 0.digits * 10^point.
    char buffer[16];
    std::uint64_t n = significant.digits;
    int length = kSignificantDigits;
    while (n % 10 == 0) n /= 10, --length;
    for (int i = length; i > 0; --i, n /= 10) buffer[i - 1] = static_cast<char>('0' + n % 10);
    const std::string_view digits(buffer, static_cast<std::size_t>(length));

    const int point = significant.exponent + 1;
    std::string text(1, negative ? '-' : ' ');
    if (point <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += digits;
    } else if (point >= length) {
        text += digits;
        text.append(static_cast<std::size_t>(point - length), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(point));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(point));
    }
    return text;
}

std::string_view PatternText(Pattern pattern) {
    return pattern == Pattern::kThousandths ? "#0.000" : "#0.00";
}

std::string FormatWithPattern(std::string_view numeric_text, Pattern pattern) {
    DecimalText decimal;
    if (!ReadDecimal(numeric_text, decimal, Read::kNumericOnly)) return {};
    const std::int64_t decimals = pattern == Pattern::kThousandths ? 3 : 2;

    // The significant digits without leading zeros; value = 0.digits * 10^point.
    const std::string_view integer =
        decimal.ascii.substr(decimal.mantissa_begin, decimal.integer_digits);
    const std::string_view fraction =
        decimal.ascii.substr(decimal.fraction_begin, decimal.fraction_digits);
    std::int64_t point = static_cast<std::int64_t>(integer.size()) + decimal.exponent;
    std::string digits;
    std::size_t k = 0;
    while (k < integer.size() && integer[k] == '0') ++k, --point;
    if (k == integer.size()) {
        std::size_t f = 0;
        while (f < fraction.size() && fraction[f] == '0') ++f, --point;
        digits.assign(fraction.substr(f));
    } else {
        digits.assign(integer.substr(k));
        digits.append(fraction);
    }

    // Keep the digits down to the last one shown, rounding an exact half (or more) away from
    // zero; a numeric text is within the range of a double, so point stays small.
    const std::int64_t kept = digits.empty() ? 0 : point + decimals;
    std::string shown;  // the kept digits as a whole number of the last unit shown
    if (kept > 0) {
        const std::size_t count = static_cast<std::size_t>(kept);
        shown = digits.substr(0, count);
        shown.append(count - shown.size(), '0');
        if (count < digits.size() && digits[count] >= '5') {
            std::size_t i = shown.size();
            while (i > 0 && shown[i - 1] == '9') shown[--i] = '0';
            if (i == 0)
                shown.insert(shown.begin(), '1');
            else
                ++shown[i - 1];
        }
    } else if (kept == 0 && !digits.empty() && digits[0] >= '5') {
        shown = "1";
    }

    const std::size_t places = static_cast<std::size_t>(decimals);
    if (shown.size() <= places) shown.insert(0, places + 1 - shown.size(), '0');
    const bool zero = shown.find_first_not_of('0') == std::string::npos;

    std::string text;
    if (decimal.negative && !zero) text += '-';
    text.append(shown, 0, shown.size() - places);
    text += '.';
    text.append(shown, shown.size() - places, places);
    return text;
}

}  // namespace fendu
