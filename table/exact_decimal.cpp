#include "exact_decimal.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <fast_float/fast_float.h>

namespace fendu::table {
namespace {

constexpr std::uint32_t kLimb = 1000000000;  // each limb holds nine decimal digits

// limbs (lowest first) times factor, factor < 2^32.
void Multiply(std::vector<std::uint32_t>& limbs, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % kLimb);
        carry = product / kLimb;
    }
    for (; carry != 0; carry /= kLimb) limbs.push_back(static_cast<std::uint32_t>(carry % kLimb));
}

// The digits of a finite |value| exactly, without leading zeros ("0" for zero), and how many of
// them stand after the point: |value| = m 2^e is m 2^e when e >= 0, else m 5^-e / 10^-e.
struct Digits {
    std::string text;
    int after_point = 0;
};

Digits ExactDigits(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0) mantissa |= std::uint64_t{1} << 52;
    int exponent = (biased == 0 ? 1 : biased) - 1075;
    std::vector<std::uint32_t> limbs;
    for (; mantissa != 0; mantissa /= kLimb)
        limbs.push_back(static_cast<std::uint32_t>(mantissa % kLimb));
    Digits digits;
    if (limbs.empty()) {
        digits.text = "0";
        return digits;
    }
    if (exponent < 0) digits.after_point = -exponent;
    for (; exponent >= 31; exponent -= 31) Multiply(limbs, std::uint32_t{1} << 31);
    if (exponent > 0) Multiply(limbs, std::uint32_t{1} << exponent);
    for (; exponent <= -13; exponent += 13) Multiply(limbs, 1220703125);  // 5^13
    std::uint32_t five = 1;
    for (; exponent < 0; ++exponent) five *= 5;
    Multiply(limbs, five);
    digits.text = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        digits.text.append(9 - limb.size(), '0').append(limb);
    }
    return digits;
}

// text cut to its first `keep` digits (keep < size), rounded to nearest, an exact half to even;
// or, away, to the next such text up; true when the rounding carried out of the first digit (the
// text is then "1" and zeros, one digit longer).
bool RoundTo(std::string& text, std::size_t keep, bool away = false) {
    const char first_cut = text[keep];
    bool up = first_cut > '5';
    if (away) {
        up = text.find_first_not_of('0', keep) != std::string::npos;
    } else if (first_cut == '5') {
        up = text.find_first_not_of('0', keep + 1) != std::string::npos ||
             (keep > 0 && (text[keep - 1] - '0') % 2 == 1);
    }
    text.resize(keep);
    if (!up) return false;
    for (std::size_t i = keep; i-- > 0;) {
        if (text[i] != '9') {
            ++text[i];
            return false;
        }
        text[i] = '0';
    }
    text.insert(0, 1, '1');
    return true;
}

// "inf", "-nan" and the like, or "" for a finite value.
std::string NotFinite(double value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (std::isnan(value)) return sign + "nan";
    return "";
}

}  // namespace

std::string ExactFixed(double value, int places) {
    if (std::string text = NotFinite(value); !text.empty()) return text;
    Digits digits = ExactDigits(value);
    const auto wanted = static_cast<std::size_t>(places);
    auto after = static_cast<std::size_t>(digits.after_point);
    std::string& text = digits.text;
    if (after > wanted) {
        if (text.size() > after - wanted) {
            RoundTo(text, text.size() - (after - wanted));
        } else {
            // Every kept digit is a zero: round "0…0" followed by the digits.
            text.insert(0, after - wanted - text.size() + 1, '0');
            RoundTo(text, 1);
        }
        after = wanted;
    }
    text.append(wanted - after, '0');
    if (text.size() <= wanted) text.insert(0, wanted + 1 - text.size(), '0');
    if (wanted > 0) text.insert(text.size() - wanted, 1, '.');
    return std::signbit(value) ? "-" + text : text;
}

namespace {

std::string Scientific(double value, int digits_after, bool away) {
    Digits digits = ExactDigits(value);
    const auto wanted = static_cast<std::size_t>(digits_after) + 1;
    std::string& text = digits.text;
    int exponent = static_cast<int>(text.size()) - 1 - digits.after_point;
    if (text == "0") exponent = 0;
    if (text.size() > wanted) {
        if (RoundTo(text, wanted, away)) {
            text.pop_back();
            ++exponent;
        }
    }
    text.append(wanted - text.size(), '0');
    if (wanted > 1) text.insert(1, 1, '.');
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return std::signbit(value) ? "-" + text : text;
}

}  // namespace

std::string ShownFixed(double value, int places) {
    std::string text = ExactFixed(value, places);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string ExactScientific(double value, int digits_after) {
    if (std::string text = NotFinite(value); !text.empty()) return text;
    return Scientific(value, digits_after, false);
}

std::string ShortestScientific(double value) {
    if (std::string text = NotFinite(value); !text.empty()) return text;
    // The fewest significant digits that read back as value: the value rounded to 1, 2, … 17
    // digits (17 always read back). Where two texts of that length read back, the nearer is
    // the rounded one; but a power of two has half as far to the double below as to the one
    // above, and there the one text may be the next one up.
    const bool power_of_two =
        (std::bit_cast<std::uint64_t>(value) & ((std::uint64_t{1} << 52) - 1)) == 0;
    const auto reads_back = [value](const std::string& text) {
        double back = 0;
        fast_float::from_chars(text.data(), text.data() + text.size(), back);
        return back == value;
    };
    std::string scientific;
    for (int digits_after = 0; digits_after < 17; ++digits_after) {
        scientific = Scientific(value, digits_after, false);
        if (reads_back(scientific)) break;
        if (power_of_two) {
            std::string up = Scientific(value, digits_after, true);
            if (reads_back(up)) {
                scientific = up;
                break;
            }
        }
    }
    return scientific;
}

std::string ShortestText(double value) {
    if (std::string text = NotFinite(value); !text.empty()) return text;
    const std::string scientific = ShortestScientific(value);
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    if (digits.size() > 1) digits.erase(1, 1);  // the point
    int exponent = 0;                           // after "e+" or "e-"
    for (std::size_t i = e + 2; i < scientific.size(); ++i)
        exponent = exponent * 10 + (scientific[i] - '0');
    if (scientific[e + 1] == '-') exponent = -exponent;
    // Fixed or scientific, whichever is shorter, fixed on a tie.
    const auto count = static_cast<int>(digits.size());
    const int fixed_length = exponent >= count - 1 ? exponent + 1
                             : exponent >= 0       ? count + 1
                                                   : count + 1 - exponent;
    const auto scientific_length = static_cast<int>(scientific.size() - (negative ? 1 : 0));
    if (fixed_length > scientific_length) return scientific;
    if (exponent >= count - 1) return ExactFixed(value, 0);
    std::string text =
        exponent >= 0 ? digits.insert(static_cast<std::size_t>(exponent) + 1, 1, '.')
                      : "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return negative ? "-" + text : text;
}

}  // namespace fendu::table
