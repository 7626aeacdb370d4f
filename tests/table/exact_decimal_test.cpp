// The table's own decimal texts against the C++ library's std::to_chars (the native one, whose
// fixed forms the page's module leaves out): exact digits, an exact half to even, the shortest
// text that reads back, and a power of two's uneven neighbours.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exact_decimal.h"

namespace fendu::table {
namespace {

std::string Library(double value, std::chars_format format, int precision = -1) {
    char buffer[1200];
    const auto r = precision < 0
                       ? std::to_chars(buffer, buffer + sizeof buffer, value, format)
                       : std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, r.ptr);
}

std::string LibraryPlain(double value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void ExpectSame(double value) {
    SCOPED_TRACE(LibraryPlain(value));
    for (const int precision : {0, 1, 2, 3, 5, 9, 17}) {
        EXPECT_EQ(ExactFixed(value, precision),
                  Library(value, std::chars_format::fixed, precision));
        EXPECT_EQ(ExactScientific(value, precision),
                  Library(value, std::chars_format::scientific, precision));
    }
    EXPECT_EQ(ShortestText(value), LibraryPlain(value));
    EXPECT_EQ(ShortestScientific(value), Library(value, std::chars_format::scientific));
}

TEST(ExactDecimal, MatchesTheLibrary) {
    // Halves (2.5, 0.125), a near half (2.675 is below it), carries (9.5, 999.9999), the ends
    // of the doubles, whole numbers past 2^53 and the switch between fixed and scientific.
    for (const double value : {0.0,
                               -0.0,
                               0.5,
                               1.5,
                               2.5,
                               -2.5,
                               0.125,
                               0.375,
                               2.675,
                               9.5,
                               99.5,
                               999.9999,
                               0.0005,
                               -1e-7,
                               1e-300,
                               5e-324,
                               1.7976931348623157e308,
                               9007199254740993.0,
                               1e15,
                               1e16,
                               1e21,
                               1e22,
                               1e23,
                               123456.0,
                               0.0001,
                               1e-5,
                               0.00012,
                               100.0,
                               1e5,
                               1e6}) {
        ExpectSame(value);
    }
    EXPECT_EQ(ExactFixed(INFINITY, 2), "inf");
    EXPECT_EQ(ShortestText(-INFINITY), "-inf");
    EXPECT_EQ(ExactScientific(NAN, 3), "nan");
}

TEST(ExactDecimal, PowersOfTwoAndTheirNeighbours) {
    for (int k = -1074; k < 1024; k += 3) {
        const double p = std::ldexp(1.0, k);
        ExpectSame(p);
        ExpectSame(std::nextafter(p, 0.0));
    }
}

TEST(ExactDecimal, RandomDoubles) {
    std::mt19937_64 random(34);
    std::uniform_real_distribution<double> temperature(-300, 2000);
    for (int i = 0; i < 3000; ++i) {
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) ExpectSame(bits);
        const double t = temperature(random);
        ExpectSame(t);
        ExpectSame(std::round(t * 1000) / 1000);  // near the halves of three places
        ExpectSame(std::ldexp(std::round(std::ldexp(t, 6)), -6));  // exact binary fractions
    }
}

}  // namespace
}  // namespace fendu::table
