// The standards' values at any places (StandardSignal, StandardCelsius): every result checked by
// the exact arithmetic against its two rounding boundaries, the one rounding rule, exact ties and
// values the double filter cannot decide, round trips at 0.001 degree, the reverse's guess at K's
// flat end, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fendu/catalogue.h"
#include "fendu/standard.h"
#include "standard_function.h"
#include "standard_internal.h"

namespace fendu::test {
namespace {

std::string Name(const Sensor& type) { return std::string(TypeData(type).name); }

bool IsThermocouple(const Sensor& type) { return std::holds_alternative<TcType>(type); }

// r is E(t) - E(ref) (t and ref in ten-thousandths) rounded at `places`, decided exactly: the value
// lies between r - 1/2 and r + 1/2 units, and on a boundary only where that is away from zero.
::testing::AssertionResult SignalRight(const Sensor& type, std::int64_t t, std::int64_t ref,
                                       int places, std::int64_t r) {
    const int lower = standard::ExactSignAt(type, t, ref, 10 * r - 5, -(places + 1));
    const int upper = standard::ExactSignAt(type, t, ref, 10 * r + 5, -(places + 1));
    if (lower < 0 || upper > 0 || (lower == 0 && r <= 0) || (upper == 0 && r >= 0))
        return ::testing::AssertionFailure()
               << Name(type) << " t " << t << " ref " << ref << " places " << places << ": " << r
               << " (signs " << lower << ", " << upper << ")";
    return ::testing::AssertionSuccess();
}

// r is the root of E(t) - E(ref) = c (c = signal * 10^-6) rounded at `places` degrees: E at
// r - 1/2 is at most, at r + 1/2 at least the target (the range's own ends excepted).
::testing::AssertionResult CelsiusRight(const Sensor& type, std::int64_t signal, std::int64_t ref,
                                        int places, std::int64_t r) {
    const StandardFunction f = *FindStandard(type);
    const std::int64_t unit = places == 2 ? 100 : 10;  // ten-thousandths per unit
    const auto lowest = std::llround(f.reverse_from * 10000) / unit;
    const auto highest = std::llround(f.temperature.highest * 10000) / unit;
    const int lower =
        r > lowest ? standard::ExactSignAt(type, r * unit - unit / 2, ref, signal, -6) : -1;
    const int upper =
        r < highest ? standard::ExactSignAt(type, r * unit + unit / 2, ref, signal, -6) : 1;
    if (lower > 0 || upper < 0 || (lower == 0 && r <= 0) || (upper == 0 && r >= 0))
        return ::testing::AssertionFailure()
               << Name(type) << " signal " << signal << "e-6 ref " << ref << " places " << places
               << ": " << r << " (signs " << lower << ", " << upper << ")";
    return ::testing::AssertionSuccess();
}

TEST(StandardPlaces, EveryResultBetweenItsBoundariesExactly) {
    std::mt19937_64 rng(31);
    for (const Sensor& type : kSensors) {
        const std::optional<StandardFunction> f = FindStandard(type);
        if (!f) continue;
        const auto lowest = std::llround(f->temperature.lowest * 10000);
        const auto highest = std::llround(f->temperature.highest * 10000);
        std::uniform_int_distribution<std::int64_t> celsius(lowest, highest);
        for (int i = 0; i < 120; ++i) {
            const std::int64_t t = celsius(rng);
            const std::int64_t ref = IsThermocouple(type) && i % 3 != 0 ? celsius(rng) / 100 : 0;
            for (int places : {3, 4}) {
                const std::optional<std::int64_t> r =
                    StandardSignal(type, {t, 4}, {ref, 4}, places);
                ASSERT_TRUE(r) << Name(type) << " " << t;
                EXPECT_TRUE(SignalRight(type, t, ref, places, *r));
            }
            // The reverse of a signal near E(t) - E(ref), at six places.
            const long double e =
                StandardValue(type, static_cast<long double>(t) / 10000) -
                (ref != 0 ? StandardValue(type, static_cast<long double>(ref) / 10000) : 0);
            const auto signal = static_cast<std::int64_t>(std::llround(e * 1000000));
            for (int places : {2, 3}) {
                const std::optional<std::int64_t> r =
                    StandardCelsius(type, {signal, 6}, {ref, 4}, places);
                if (!r) {
                    // Only where the signal lies beyond the reverse's range (B below 21.03).
                    EXPECT_LT(static_cast<double>(t) / 10000, f->reverse_from + 0.01) << Name(type);
                    continue;
                }
                EXPECT_TRUE(CelsiusRight(type, signal, ref, places, *r));
            }
        }
    }
}

TEST(StandardPlaces, ExactTiesAtEveryPlaces) {
    // Pt100 at 20 degrees is 107.7935 ohms and at 100 degrees 138.5055 exactly: at 0.0001 ohm the
    // values themselves, at 0.001 ohm halves, rounded away from zero. However the entry is written.
    struct Case {
        RtdType type;
        FixedPoint celsius;
        int places;
        std::int64_t expected;
    };
    const Case cases[] = {
        {RtdType::Pt100, {20, 0}, 4, 1077935},        {RtdType::Pt100, {2000, 2}, 3, 107794},
        {RtdType::Pt100, {200000, 4}, 3, 107794},     {RtdType::Pt100, {1000000, 4}, 4, 1385055},
        {RtdType::Pt100, {100, 0}, 3, 138506},        {RtdType::Pt1000, {20, 0}, 3, 1077935},
        {RtdType::Pt100, {1000000000, 7}, 3, 138506},
    };
    for (const Case& c : cases) {
        int settled = 0;
        EXPECT_EQ(standard::Signal(c.type, c.celsius, {0, 0}, c.places, &settled), c.expected)
            << c.celsius.units << "e-" << c.celsius.places << " at " << c.places;
        EXPECT_EQ(settled > 0, c.type == RtdType::Pt100 && c.places == 3) << c.expected;
    }
    // And the reverse of the exact values lands on the degree itself.
    EXPECT_EQ(StandardCelsius(RtdType::Pt100, {1077935, 4}, {0, 0}, 3), 20000);
    EXPECT_EQ(StandardCelsius(RtdType::Pt100, {138505500, 6}, {0, 0}, 3), 100000);
    // S at the copper point, as the table prints it.
    EXPECT_EQ(StandardSignal(TcType::S, {108462, 2}, {0, 0}, 3), 10575);
}

TEST(StandardPlaces, ValuesTheDoubleFilterCannotDecide) {
    // Pt100 at 258.708 degrees is 197.2456500000004 ohms and at 720.1292 degrees
    // 351.4997500000000004 (exactly, from R = 100 + 0.39083 t - 0.00005775 t^2): within 10^-12 of
    // a boundary at 0.0001 ohm, inside the filter's bound, so only the exact arithmetic sees
    // that both lie above it.
    struct Case {
        std::int64_t t;
        std::int64_t expected;
    };
    for (const Case& c : {Case{2587080, 1972457}, Case{7201292, 3514998}}) {
        int settled = 0;
        EXPECT_EQ(standard::Signal(RtdType::Pt100, {c.t, 4}, {0, 0}, 4, &settled), c.expected);
        EXPECT_GT(settled, 0) << c.t;
        EXPECT_EQ(standard::ExactSignAt(RtdType::Pt100, c.t, 0, 10 * c.expected - 5, -5), 1);
    }
}

TEST(StandardPlaces, RootsAtTheJunctionItself) {
    // A signal of 0 puts the root on the junction: at the range's end, or on a rounding boundary
    // (25.005 degrees at 0.01: a half, away from zero), in K's exponential range too, where E at
    // the boundary minus E(ref) is 0 exactly and the exact arithmetic must see it at once.
    EXPECT_EQ(StandardCelsius(TcType::K, {0, 0}, {1372, 0}, 2), 137200);
    EXPECT_EQ(StandardCelsius(TcType::K, {0, 0}, {25005, 3}, 2), 2501);
    EXPECT_EQ(StandardCelsius(TcType::K, {0, 0}, {-25005, 3}, 2), -2501);
    EXPECT_EQ(StandardCelsius(TcType::K, {0, 0}, {2500005, 4}, 3), 250001);
    EXPECT_EQ(StandardCelsius(TcType::S, {0, 0}, {-5000, 2}, 3), -50000);
    EXPECT_EQ(standard::ExactSignAt(TcType::K, 1372000, 1372000, 1, -6), -1);
    EXPECT_EQ(standard::ExactSignAt(TcType::K, 1372000, 1372000, 0, 0), 0);
}

TEST(StandardPlaces, OneRoundingRule) {
    // x = twice_x / 2 against the boundaries k + 1/2, as both directions ask it.
    const auto round = [](std::int64_t twice_x, std::int64_t guess, std::int64_t lowest,
                          std::int64_t highest) {
        return standard::RoundedToNearest(guess, lowest, highest, [&](std::int64_t k) {
            const std::int64_t d = twice_x - (2 * k + 1);
            return d > 0 ? 1 : (d < 0 ? -1 : 0);
        });
    };
    struct Case {
        std::int64_t twice_x, guess, expected;
    };
    const Case cases[] = {{5, 0, 3},    {-5, 0, -3}, {1, 0, 1},    {-1, 0, -1}, {4, 9, 2},
                          {-4, -9, -2}, {7, 3, 4},   {-7, -3, -4}, {0, 5, 0},   {3, -40, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(round(c.twice_x, c.guess, -100, 100), c.expected) << c.twice_x;
    // At the range's ends the range bounds x: its outer boundary is never asked.
    EXPECT_EQ(round(-300, 0, -100, 100), -100);
    EXPECT_EQ(round(301, 0, -100, 100), 100);
}

TEST(StandardPlaces, RoundTripsAtThousandthsOfADegree) {
    // Where 0.0001 ohm is finer than 0.001 degree by more than twice (Pt100 and up), every
    // thousandth of a degree comes back exactly through its resistance at four places.
    for (RtdType type : {RtdType::Pt100, RtdType::Pt500, RtdType::Pt1000}) {
        const std::int64_t step = type == RtdType::Pt100 ? 1 : 7;
        int differing = 0;
        // (Not at 850 degrees itself, whose value rounded up lies beyond the range.)
        for (std::int64_t t = -200000; t < 850000; t += step) {
            const std::optional<std::int64_t> r = StandardSignal(type, {t, 3}, {0, 0}, 4);
            const std::optional<std::int64_t> back =
                r ? StandardCelsius(type, {*r, 4}, {0, 0}, 3) : std::nullopt;
            if (back != t && ++differing <= 5) ADD_FAILURE() << Name(type) << " " << t;
        }
        EXPECT_EQ(differing, 0) << Name(type);
    }
    // Elsewhere the way back is off by at most the half step of the signal, in degrees.
    for (const Sensor& type : kSensors) {
        const std::optional<StandardFunction> f = FindStandard(type);
        if (!f) continue;
        // (Inside the ends, where a rounded value may lie beyond the range: B's EMF is within
        // 0.0001 mV of its lowest for degrees after 21.03.)
        const auto from = std::llround(f->reverse_from * 1000) + 30000;
        const auto to = std::llround(f->temperature.highest * 1000) - 1000;
        for (std::int64_t t = from; t <= to; t += 977) {
            const std::optional<std::int64_t> r = StandardSignal(type, {t, 3}, {0, 0}, 4);
            ASSERT_TRUE(r);
            const std::optional<std::int64_t> back = StandardCelsius(type, {*r, 4}, {0, 0}, 3);
            ASSERT_TRUE(back) << Name(type) << " " << t;
            const auto slope =
                static_cast<double>(StandardSlope(type, static_cast<long double>(t) / 1000));
            const double allowed = 0.5 + 1.1 * 0.05 / slope + 0.5;  // thousandths
            EXPECT_LE(std::abs(static_cast<double>(*back - t)), allowed) << Name(type) << " " << t;
        }
    }
}

TEST(StandardPlaces, ReverseGuessBesideTheAnswerEverywhere) {
    // The bracketed Newton steps land beside the rounded root over every type's whole reverse
    // range, with and without a junction: below -200 degrees K has no inverse polynomial and its
    // EMF changes by under a microvolt per degree at -270, B's is nearly flat after 21.03 degrees.
    for (const Sensor& type : kSensors) {
        const std::optional<StandardFunction> f = FindStandard(type);
        if (!f) continue;
        for (std::int64_t ref : {std::int64_t{0}, std::int64_t{-1234567}}) {
            if (ref != 0 && !IsThermocouple(type)) continue;
            const long double at_ref = ref != 0 ? StandardValue(type, ref / 10000.0L) : 0;
            const auto from = std::llround((f->signal.lowest - at_ref) * 1e6L) + 1;
            const auto to = std::llround((f->signal.highest - at_ref) * 1e6L) - 1;
            const std::int64_t step = (to - from) / 1500 + 1;
            for (std::int64_t signal = from; signal <= to; signal += step) {
                const std::optional<std::int64_t> answer =
                    StandardCelsius(type, {signal, 6}, {ref, 4}, 3);
                const std::optional<double> guess =
                    standard::ReverseGuess(type, {signal, 6}, {ref, 4});
                if (!answer) continue;  // beyond the range by a rounding at its very ends
                ASSERT_TRUE(guess);
                EXPECT_LE(std::abs(*guess * 1000 - static_cast<double>(*answer)), 1.0)
                    << Name(type) << " " << signal << " ref " << ref;
            }
        }
    }
    // K's flat end at the microvolt.
    for (std::int64_t signal = -6457730; signal <= -5800000; signal += 1733) {
        const std::optional<std::int64_t> answer =
            StandardCelsius(TcType::K, {signal, 6}, {0, 0}, 3);
        const std::optional<double> guess = standard::ReverseGuess(TcType::K, {signal, 6}, {0, 0});
        ASSERT_TRUE(answer && guess) << signal;
        EXPECT_LE(std::abs(*guess * 1000 - static_cast<double>(*answer)), 1.0) << signal;
    }
}

TEST(StandardPlaces, Refusals) {
    // Places the results do not come in, entries finer than 0.0001 degree or 0.000001 of the
    // unit (zeros beyond them are fine), junctions outside the range or on a platinum thermometer.
    EXPECT_FALSE(StandardSignal(TcType::K, {100, 0}, {0, 0}, 2));
    EXPECT_FALSE(StandardSignal(TcType::K, {100, 0}, {0, 0}, 5));
    EXPECT_FALSE(StandardCelsius(TcType::K, {4096, 3}, {0, 0}, 1));
    EXPECT_FALSE(StandardCelsius(TcType::K, {4096, 3}, {0, 0}, 4));
    EXPECT_FALSE(StandardSignal(TcType::K, {100001, 5}, {0, 0}, 3));
    EXPECT_EQ(StandardSignal(TcType::K, {10000000, 5}, {0, 0}, 3), 4096);
    EXPECT_FALSE(StandardSignal(TcType::K, {100, 0}, {250001, 5}, 3));
    EXPECT_FALSE(StandardCelsius(TcType::K, {40960001, 7}, {0, 0}, 2));
    EXPECT_EQ(StandardCelsius(TcType::K, {40960000, 7}, {0, 0}, 2),
              StandardCelsius(TcType::K, {4096, 3}, {0, 0}, 2));
    EXPECT_FALSE(StandardSignal(TcType::K, {100, 0}, {1373, 0}, 3));
    EXPECT_FALSE(StandardSignal(RtdType::Pt100, {100, 0}, {1, 4}, 3));
    EXPECT_FALSE(StandardSignal(TcType::K, {-2701, 1}, {0, 0}, 3));
    EXPECT_FALSE(StandardCelsius(TcType::K, {INT64_MAX, 0}, {0, 0}, 2));
    EXPECT_FALSE(StandardCelsius(TcType::K, {INT64_MIN, 6}, {0, 0}, 2));
    EXPECT_FALSE(StandardSignal(TcType::K, {100, -1}, {0, 0}, 3));
    EXPECT_FALSE(StandardSignal(TcType::K, {100, 19}, {0, 0}, 3));
    EXPECT_FALSE(StandardSignal(RtdType::Cu50, {100, 0}, {0, 0}, 3));
    // B's reverse starts where its EMF rises again.
    EXPECT_FALSE(StandardCelsius(TcType::B, {-2600, 6}, {0, 0}, 2));
}

}  // namespace
}  // namespace fendu::test
