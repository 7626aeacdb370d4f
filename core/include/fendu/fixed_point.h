// An exact decimal as the bench writes it: a whole number of units of 10^-places. 138.5062 ohms is
// {1385062, 4}; 25 degrees with two places is {2500, 2}. Entries, cells and the standards' rounded
// values travel in this form, so that no value is read back from a double or from a text.
#pragma once

#include <cstdint>

namespace fendu {

struct FixedPoint {
    std::int64_t units = 0;
    int places = 0;  // 0 .. 18

    friend constexpr bool operator==(const FixedPoint&, const FixedPoint&) = default;
};

}  // namespace fendu
