// The decimal text of a 128-bit integer, as BigInteger::Text writes it: for the test and the fuzz
// target that check BigInteger against the compiler's 128-bit arithmetic.
#pragma once

#include <string>

namespace fendu::test {

__extension__ using Int128 = __int128;
__extension__ using Uint128 = unsigned __int128;

inline std::string Text(Int128 value) {
    if (value == 0) return "0";
    const bool negative = value < 0;
    Uint128 magnitude =
        negative ? Uint128{0} - static_cast<Uint128>(value) : static_cast<Uint128>(value);
    std::string digits;
    for (; magnitude != 0; magnitude /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    return negative ? "-" + digits : digits;
}

}  // namespace fendu::test
