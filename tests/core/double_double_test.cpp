// The double-double arithmetic under the sensors' own functions: its exp and log against their
// values to 28 digits, and the rounding of a table's cell, an exact half away from zero.
#include "double_double.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace fendu::dd {
namespace {

TEST(DoubleDouble, ExpAndLogTo28Digits) {
    // Exp squares ten times, which leaves about 1e-29 of relative error: far below the 1e-20 the
    // rounding of a cell needs.
    // e = 2.71828182845904523536028747135..., ln 10 = 2.30258509299404568401799145468...
    const DD e = Exp(Make(1.0));
    EXPECT_EQ(e.hi, 2.718281828459045);
    EXPECT_NEAR(e.lo, 1.4456468917292502e-16, 1e-28);
    const DD ln10 = Log(Make(10.0));
    EXPECT_EQ(ln10.hi, 2.302585092994046);
    EXPECT_NEAR(ln10.lo, -2.1707562233822494e-16, 1e-28);
    const DD back = Log(Exp(Make(-6.5)));
    EXPECT_NEAR(ToDouble(back - Make(-6.5)), 0.0, 1e-27);
}

TEST(DoubleDouble, RoundsOnceHalvesAwayFromZero) {
    struct Row {
        DD x;
        double window;
        std::int64_t expected;
    };
    const Row rows[] = {
        {{2.5, 0}, 0, 3},          {{3.5, 0}, 0, 4},           {{-2.5, 0}, 0, -3},
        {{-3.5, 0}, 0, -4},        {{1000.5, 0}, 0, 1001},     {{999.5, 0}, 0, 1000},
        {{2.5, -1e-20}, 0, 2},     {{2.5, 1e-20}, 0, 3},       {{-2.5, 1e-20}, 0, -2},
        {{2.5, -1e-20}, 1e-15, 3}, {{-2.5, 1e-20}, 1e-15, -3}, {{0.4999, 0}, 0, 0},
        {{-0.5, 0}, 0, -1},        {{0.5, 0}, 0, 1},
    };
    for (const Row& row : rows) {
        std::int64_t n = 0;
        ASSERT_TRUE(RoundToWhole(row.x, n, row.window));
        EXPECT_EQ(n, row.expected) << row.x.hi << " + " << row.x.lo;
    }
    std::int64_t n = 0;
    EXPECT_FALSE(RoundToWhole(Make(1e19), n));
}

}  // namespace
}  // namespace fendu::dd
