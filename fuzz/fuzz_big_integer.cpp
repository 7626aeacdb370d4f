// BigInteger (core/src/big_integer.h) against the compiler's 128-bit integers: two signed 64-bit
// operands and a shift from the input, every operation's text compared with the 128-bit result;
// and, on values built from the whole input (up to its 4096 bytes, some 32,000 bits), the laws
// that tie the operations together. Any difference aborts.
//
// Input: bytes 0-7 and 8-15 the operands (little-endian), byte 16 a shift (0 .. 63) and byte 17
// a divisor's size; the rest, in 8-byte pieces, the limbs of a large value; missing bytes read
// as 0.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "big_integer.h"
#include "int128_text.h"

namespace {

using fendu::test::Int128;
using fendu::test::Text;

void Check(bool ok, const char* what, const std::string& detail) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n  %s\n", what, detail.c_str());
    std::abort();
}

std::uint64_t Read(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i)
        if (at + i < size) v |= static_cast<std::uint64_t>(data[at + i]) << (8 * i);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fendu::BigInteger;
    const auto a = static_cast<std::int64_t>(Read(data, size, 0));
    const auto b = static_cast<std::int64_t>(Read(data, size, 8));
    const int shift = size > 16 ? data[16] % 64 : 0;
    const auto divisor =
        static_cast<std::uint32_t>(Read(data, size, 8) >> (size > 17 ? data[17] % 32 : 0)) | 1u;
    const Int128 x = a, y = b;
    const BigInteger big_a(a), big_b(b);
    const std::string pair = std::to_string(a) + " " + std::to_string(b);
    Check((big_a + big_b).Text() == Text(x + y), "a + b", pair);
    Check((big_a - big_b).Text() == Text(x - y), "a - b", pair);
    Check((big_a * big_b).Text() == Text(x * y), "a * b", pair);
    Check(Compare(big_a, big_b) == (x < y ? -1 : (x > y ? 1 : 0)), "compare", pair);
    const Int128 magnitude = x < 0 ? -x : x;
    const Int128 sign = x < 0 ? -1 : 1;
    Check(big_a.ShiftedLeft(shift).Text() == Text(x * (Int128{1} << shift)), "a << s", pair);
    Check(big_a.ShiftedRight(shift).Text() == Text(sign * (magnitude >> shift)), "a >> s", pair);
    Check(big_a.DividedBy(divisor).Text() == Text(sign * (magnitude / divisor)), "a / d", pair);
    Int128 power = 1;
    for (int i = 0; i < shift % 20; ++i) power *= 10;
    Check(big_a.DividedByPowerOfTen(shift % 20).Text() == Text(sign * (magnitude / power)),
          "a / 10^k", pair);

    // A large value from the rest of the input, and the laws.
    BigInteger large;
    for (std::size_t at = 18; at < size; at += 8)
        large = large.ShiftedLeft(61) +
                BigInteger(static_cast<std::int64_t>(Read(data, size, at) >> 3));
    if (a < 0) large = -large;
    const std::string detail = std::to_string(large.Bits()) + " bits";
    Check(((large + big_b) - big_b).Text() == large.Text(), "(L + b) - b", detail);
    Check(((large * big_a) * big_b).Text() == (large * (big_a * big_b)).Text(), "(L a) b", detail);
    Check((large * (big_a + big_b)).Text() == (large * big_a + large * big_b).Text(), "L (a + b)",
          detail);
    Check(large.ShiftedLeft(shift + 100).ShiftedRight(shift + 100).Text() == large.Text(),
          "L << s >> s", detail);
    Check((large * BigInteger::PowerOfTen(shift)).DividedByPowerOfTen(shift).Text() == large.Text(),
          "L 10^k / 10^k", detail);
    Check((large * BigInteger(divisor)).DividedBy(divisor).Text() == large.Text(), "L d / d",
          detail);
    Check(Compare(large - BigInteger(1), large) == -1, "L - 1 < L", detail);
    return 0;
}
