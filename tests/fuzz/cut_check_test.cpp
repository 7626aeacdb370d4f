// FloorsToGrid, the fuzz targets' exact check of a cut: it accepts the right cut and nothing else,
// also where a double is coarser than a thousandth and a relative slack fires on right answers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cut_check.h"

namespace {

using fendu::fuzz::FloorsToGrid;

struct Case {
    const char* name;
    double y;
    double thousandths;  // the right cuts
    double hundredths;
};

// The right cuts were worked out once outside the program, with exact integer and rational
// arithmetic: y times 1000 (or 100) rounded to double, the exact floor k of that double, and the
// double nearest k / 1000 (k / 100). Where a row says the product rounds onto the grid, the exact
// floor of y times 1000 is one less; near 1e15 the right cut can lie above y.
// clang-format off
constexpr Case kCases[] = {
    {"1e9 on the grid", 1000000000.0, 1000000000.0, 1000000000.0},
    {"-1e9 on the grid", -1000000000.0, -1000000000.0, -1000000000.0},
    {"1e9 and half a thousandth", 1000000000.0005, 1000000000.0, 1000000000.0},
    {"-1e9 and half a thousandth", -1000000000.0005, -1000000000.001, -1000000000.01},
    {"1234567890.123, the product rounds onto the grid", 1234567890.123, 1234567890.123, 1234567890.12},
    {"-1234567890.123 on the grid", -1234567890.123, -1234567890.123, -1234567890.13},
    {"1234567890.1234 off the grid", 1234567890.1234, 1234567890.123, 1234567890.12},
    {"-1234567890.1234 off the grid", -1234567890.1234, -1234567890.124, -1234567890.13},
    // The three values for which the fuzz target's former check, with a relative slack, fired.
    {"-8682204033.023", -8682204033.023, -8682204033.024, -8682204033.03},
    {"81653801978.65999", 81653801978.65999, 81653801978.659, 81653801978.65},
    {"-8589959268.023", -8589959268.023, -8589959268.024, -8589959268.03},
    {"123456789012.345 on the grid", 123456789012.345, 123456789012.345, 123456789012.34},
    {"-123456789012.345, the product rounds onto the grid", -123456789012.345, -123456789012.345, -123456789012.35},
    {"1e12 and a ten-thousandth", 1000000000000.0001, 1000000000000.0, 1000000000000.0},
    {"-1e12 and a ten-thousandth", -1000000000000.0001, -1000000000000.001, -1000000000000.01},
    {"1e13 and 0.3", 10000000000000.3, 10000000000000.3, 10000000000000.3},
    {"-1e13 and 0.3", -10000000000000.3, -10000000000000.3, -10000000000000.31},
    {"1e14 and 1/16", 100000000000000.06, 100000000000000.06, 100000000000000.06},
    {"-1e14 and 1/16", -100000000000000.06, -100000000000000.06, -100000000000000.06},
    {"1e15 on the grid", 1000000000000000.0, 1000000000000000.0, 1000000000000000.0},
    {"-1e15 on the grid", -1000000000000000.0, -1000000000000000.0, -1000000000000000.0},
    {"1/8 below 1e15", 999999999999999.9, 999999999999999.9, 999999999999999.9},
    {"-1e15 and 1/8", -1000000000000000.1, -1000000000000000.1, -1000000000000000.1},
    {"987654321098765.4, hundredths above it", 987654321098765.4, 987654321098765.2, 987654321098765.5},
    {"-987654321098765.4, thousandths above it", -987654321098765.4, -987654321098765.2, -987654321098765.5},
    // Small values, as the converters give them.
    {"0.009, the product rounds onto the grid", 0.009, 0.009, 0.0},
    {"0.6453", 0.6453, 0.645, 0.64},
    {"-0.0001", -0.0001, -0.001, -0.01},
    {"99.99999", 99.99999, 99.999, 99.99},
};
// clang-format on

constexpr double kGrids[] = {1000.0, 100.0};

double RightCut(const Case& c, double steps_per_unit) {
    return steps_per_unit == 1000.0 ? c.thousandths : c.hundredths;
}

TEST(FloorsToGrid, AcceptsTheRightCut) {
    for (const Case& c : kCases) {
        for (const double n : kGrids) {
            EXPECT_TRUE(FloorsToGrid(c.y * n, RightCut(c, n), n)) << c.name << ", grid 1/" << n;
        }
    }
}

// Every other candidate: the doubles next to the right cut, a step above and below it (where a
// step still changes the double) and the value rounded to the grid instead of floored.
TEST(FloorsToGrid, RejectsEveryOtherCut) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const Case& c : kCases) {
        for (const double n : kGrids) {
            const double right = RightCut(c, n);
            const double steps = c.y * n;
            const double others[] = {std::nextafter(right, kInf), std::nextafter(right, -kInf),
                                     right + 1.0 / n, right - 1.0 / n, std::nearbyint(steps) / n};
            for (const double other : others) {
                if (other == right) continue;
                EXPECT_FALSE(FloorsToGrid(steps, other, n))
                    << c.name << ", grid 1/" << n << ": accepts " << other;
            }
        }
    }
}

// A microvolt row counts its steps itself: 5936.7494 microvolts floor to 5.936 millivolts.
TEST(FloorsToGrid, StepsCountedByTheCaller) {
    EXPECT_TRUE(FloorsToGrid(5936.7494, 5.936, 1000.0));
    EXPECT_FALSE(FloorsToGrid(5936.7494, 5.937, 1000.0));
    EXPECT_TRUE(FloorsToGrid(-0.25, -0.001, 1000.0));
    EXPECT_FALSE(FloorsToGrid(-0.25, 0.0, 1000.0));
}

TEST(FloorsToGrid, NothingFloorsToOrFromANonFiniteValue) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(FloorsToGrid(kNaN, 0.0, 1000.0));
    EXPECT_FALSE(FloorsToGrid(1.0, kNaN, 1000.0));
    EXPECT_FALSE(FloorsToGrid(kInf, kInf, 1000.0));
    EXPECT_FALSE(FloorsToGrid(-kInf, -kInf, 100.0));
}

}  // namespace
