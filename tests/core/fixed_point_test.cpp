// The one exact decimal: its text, its parser and its change of places.
#include "fendu/fixed_point.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace fendu {
namespace {

TEST(FixedPointText, EveryPlaceWrittenSignOnlyOnNonZero) {
    EXPECT_EQ(Text({4096, 3}), "4.096");
    EXPECT_EQ(Text({-5, 3}), "-0.005");
    EXPECT_EQ(Text({0, 3}), "0.000");
    EXPECT_EQ(Text({2500, 2}), "25.00");
    EXPECT_EQ(Text({-491, 2}), "-4.91");
    EXPECT_EQ(Text({5, 0}), "5");
    EXPECT_EQ(Text({1385062, 4}), "138.5062");
    EXPECT_EQ(Text({std::numeric_limits<std::int64_t>::min(), 0}), "-9223372036854775808");
    EXPECT_EQ(PlainText({2350, 2}), "23.5");
    EXPECT_EQ(PlainText({2500, 2}), "25");
    EXPECT_EQ(PlainText({-10, 1}), "-1");
    EXPECT_EQ(PlainText({0, 2}), "0");
}

TEST(FixedPointParse, PlainDecimalsWithTrailingZerosDropped) {
    struct Case {
        const char* text;
        FixedPoint value;
    };
    for (const Case& c : {Case{"138.5062", {1385062, 4}}, Case{"-4.91", {-491, 2}},
                          Case{"+25", {25, 0}}, Case{"0.010", {1, 2}}, Case{"1.0", {1, 0}},
                          Case{"007.50", {75, 1}}, Case{"-0", {0, 0}}, Case{"0.000001", {1, 6}}}) {
        const ParsedDecimal parsed = ParseDecimal(c.text);
        EXPECT_FALSE(parsed.problem) << c.text;
        EXPECT_EQ(parsed.value, c.value) << c.text;
    }
}

TEST(FixedPointParse, RefusesWhatIsNotAPlainDecimal) {
    for (const char* text :
         {"", "-", "+", ".5", "5.", "1e2", "1,5", "0x10", " 1", "1 ", "--1", "1.2.3", "１"})
        EXPECT_EQ(ParseDecimal(text).problem, DecimalProblem::kNotADecimal) << text;
    EXPECT_EQ(ParseDecimal("1234567890123456").problem, DecimalProblem::kTooLarge);
    EXPECT_FALSE(ParseDecimal("000000000000000000000001").problem);  // leading zeros count not
    EXPECT_EQ(ParseDecimal("0.0000000000000000001").problem, DecimalProblem::kTooManyPlaces);
    EXPECT_EQ(ParseDecimal("123456789012345.6789").problem, DecimalProblem::kTooManyPlaces);
}

TEST(FixedPointUnitsAt, ExactOrNone) {
    EXPECT_EQ(UnitsAt({1385062, 4}, 6), 138506200);
    EXPECT_EQ(UnitsAt({1385060, 4}, 3), 138506);
    EXPECT_EQ(UnitsAt({1385062, 4}, 3), std::nullopt);  // between two thousandths
    EXPECT_EQ(UnitsAt({-491, 2}, 2), -491);
    EXPECT_EQ(UnitsAt({-5, 0}, 2), -500);
    EXPECT_EQ(UnitsAt({std::numeric_limits<std::int64_t>::max() / 10, 0}, 2), std::nullopt);
    EXPECT_EQ(UnitsAt({1, 0}, 19), std::nullopt);
}

}  // namespace
}  // namespace fendu
