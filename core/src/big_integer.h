// Signed integers of any size, for the few exact decisions the standard functions settle: sums of
// products of decimals, compared with a rounding boundary. Only what those need: +, -, *, shifts,
// division by a small divisor and comparison. Private to the core.
//
// Size: every operation is exact for magnitudes below 2^kMaxBits (shift counts and exponents are
// ints and are taken up to that). The standard functions form none above about 17,000 bits: a
// polynomial's value at its scale (10^100 at most) shifted by the exponential's enclosure at its
// finest precision (8192 bits), and that enclosure squared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fendu {

class BigInteger {
public:
    static constexpr int kMaxBits = 1 << 24;

    BigInteger() = default;
    explicit BigInteger(std::int64_t value);

    static BigInteger PowerOfTen(int exponent);  // exponent >= 0
    static BigInteger PowerOfTwo(int exponent);  // exponent >= 0

    int Sign() const { return limbs_.empty() ? 0 : (negative_ ? -1 : 1); }
    BigInteger Magnitude() const;

    BigInteger operator-() const;
    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // -1, 0 or 1 as a is less than, equal to or greater than b.
    friend int Compare(const BigInteger& a, const BigInteger& b);

    // The magnitude times 2^bits, or divided by 2^bits or by the divisor (> 0) and rounded towards
    // zero; the sign is kept.
    BigInteger ShiftedLeft(int bits) const;
    BigInteger ShiftedRight(int bits) const;
    BigInteger DividedBy(std::uint32_t divisor) const;
    // Divided by 10^exponent, rounded towards zero.
    BigInteger DividedByPowerOfTen(int exponent) const;

    // The number of bits of the magnitude (0 for 0).
    int Bits() const;
    // Decimal text: "-" before a negative value, no leading zero ("0" for 0).
    std::string Text() const;

private:
    void Trim();

    bool negative_ = false;
    std::vector<std::uint32_t> limbs_;  // the magnitude, least significant first, no leading zero
};

}  // namespace fendu
