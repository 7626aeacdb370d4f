// BigInteger (core/src/big_integer.h) against the compiler's 128-bit integers where both hold the
// values, and by identities beyond them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "big_integer.h"
#include "int128_text.h"

namespace fendu::test {
namespace {

// Operands of every size up to 62 bits, with the edges of int64 among them.
std::vector<std::int64_t> Operands() {
    std::vector<std::int64_t> values = {
        0, 1, -1, 2, 4294967295, 4294967296, -4294967296, INT64_MAX, INT64_MIN, INT64_MIN + 1};
    std::mt19937_64 rng(20270104);
    for (int bits = 1; bits < 63; ++bits)
        for (int i = 0; i < 4; ++i) {
            const auto v = static_cast<std::int64_t>(rng() >> (64 - bits));
            values.push_back(i % 2 == 0 ? v : -v);
        }
    return values;
}

int Sign(Int128 v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

TEST(BigInteger, ArithmeticAgreesWith128Bits) {
    const std::vector<std::int64_t> operands = Operands();
    for (std::int64_t a : operands) {
        const BigInteger big_a(a);
        EXPECT_EQ(big_a.Text(), Text(a));
        EXPECT_EQ((-big_a).Text(), Text(-Int128{a}));
        EXPECT_EQ(big_a.Magnitude().Text(), Text(a < 0 ? -Int128{a} : Int128{a}));
        EXPECT_EQ(big_a.Sign(), Sign(a));
        for (std::int64_t b : operands) {
            const BigInteger big_b(b);
            const Int128 x = a, y = b;
            ASSERT_EQ((big_a + big_b).Text(), Text(x + y)) << a << " + " << b;
            ASSERT_EQ((big_a - big_b).Text(), Text(x - y)) << a << " - " << b;
            ASSERT_EQ((big_a * big_b).Text(), Text(x * y)) << a << " * " << b;
            ASSERT_EQ(Compare(big_a, big_b), Sign(x - y)) << a << " <=> " << b;
        }
    }
}

TEST(BigInteger, ShiftsAndDivisionsTruncateTowardsZero) {
    for (std::int64_t a : Operands()) {
        const BigInteger big(a);
        const Int128 x = a;
        const Int128 magnitude = x < 0 ? -x : x;
        const int sign = x < 0 ? -1 : 1;
        for (int bits : {0, 1, 5, 31, 32, 33, 63}) {
            ASSERT_EQ(big.ShiftedLeft(bits).Text(), Text(x * (Int128{1} << bits))) << a << bits;
            ASSERT_EQ(big.ShiftedRight(bits).Text(), Text(sign * (magnitude >> bits)))
                << a << " >> " << bits;
        }
        for (std::uint32_t divisor : {1u, 3u, 10u, 1000000000u, 4294967295u}) {
            ASSERT_EQ(big.DividedBy(divisor).Text(), Text(sign * (magnitude / divisor)))
                << a << " / " << divisor;
        }
        Int128 power = 1;
        for (int exponent = 0; exponent <= 20; ++exponent, power *= 10)
            ASSERT_EQ(big.DividedByPowerOfTen(exponent).Text(), Text(sign * (magnitude / power)))
                << a << " / 10^" << exponent;
    }
}

TEST(BigInteger, PowersAndTheirSizes) {
    Int128 power = 1;  // 10^38 is the largest power of ten in 128 bits
    for (int exponent = 0; exponent <= 38; ++exponent) {
        EXPECT_EQ(BigInteger::PowerOfTen(exponent).Text(), Text(power)) << exponent;
        if (exponent < 38) power *= 10;
    }
    for (int exponent = 0; exponent <= 126; ++exponent) {
        EXPECT_EQ(BigInteger::PowerOfTwo(exponent).Text(), Text(Int128{1} << exponent));
        EXPECT_EQ(BigInteger::PowerOfTwo(exponent).Bits(), exponent + 1);
    }
    EXPECT_EQ(BigInteger().Bits(), 0);
    EXPECT_EQ(BigInteger(-255).Bits(), 8);
    EXPECT_EQ(BigInteger::PowerOfTen(100).Text(), "1" + std::string(100, '0'));
}

// Beyond 128 bits, up to the sizes the standard functions form (about 17,000 bits): the laws of
// the operations, from values built out of 64-bit pieces.
TEST(BigInteger, LawsBeyond128Bits) {
    std::mt19937_64 rng(7);
    const auto random = [&rng](int pieces) {
        BigInteger v(static_cast<std::int64_t>(rng() >> 1));
        for (int i = 1; i < pieces; ++i)
            v = v.ShiftedLeft(63) + BigInteger(static_cast<std::int64_t>(rng() >> 1));
        return rng() % 2 == 0 ? v : -v;
    };
    for (int pieces : {2, 3, 8, 40, 140}) {
        const BigInteger a = random(pieces), b = random(pieces / 2 + 1), c = random(3);
        EXPECT_EQ(((a + b) - b).Text(), a.Text());
        EXPECT_EQ(((a * b) * c).Text(), (a * (b * c)).Text());
        EXPECT_EQ((a * (b + c)).Text(), (a * b + a * c).Text());
        EXPECT_EQ(Compare(a * b, b * a), 0);
        EXPECT_EQ(a.ShiftedLeft(777).ShiftedRight(777).Text(), a.Text());
        EXPECT_EQ((a * BigInteger::PowerOfTen(45)).DividedByPowerOfTen(45).Text(), a.Text());
        EXPECT_EQ((a * BigInteger(12345)).DividedBy(12345).Text(), a.Text());
        EXPECT_EQ(Compare(a.Magnitude() + BigInteger(1), a.Magnitude()), 1);
        const BigInteger square = a * a;
        EXPECT_LE(square.Bits(), 2 * a.Bits());
        EXPECT_GE(square.Bits(), 2 * a.Bits() - 1);
    }
    const BigInteger huge = BigInteger::PowerOfTwo(17000) - BigInteger(1);
    EXPECT_EQ(huge.Bits(), 17000);
    EXPECT_EQ((huge + BigInteger(1)).ShiftedRight(16999).Text(), "2");
}

}  // namespace
}  // namespace fendu::test
