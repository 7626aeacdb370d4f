// ITS-90's reference functions against its Table 1, their inverses, the deviation functions of
// the subranges against values worked by hand, and an SPRT's own function and its fit.
#include "fendu/its90.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fendu/fit.h"
#include "fendu/sensor.h"

namespace fendu::its90 {
namespace {

struct FixedPointRow {
    const char* name;
    double t90;
    double wr;  // ITS-90 Table 1, eight decimals
};

// ITS-90 Table 1 (its-90.com/tables.html), the points an SPRT is calibrated at.
constexpr FixedPointRow kTable1[] = {
    {"Ar", -189.3442, 0.21585975}, {"Hg", -38.8344, 0.84414211}, {"TPW", 0.01, 1.00000000},
    {"Ga", 29.7646, 1.11813889},   {"In", 156.5985, 1.60980185}, {"Sn", 231.928, 1.89279768},
    {"Zn", 419.527, 2.56891730},   {"Al", 660.323, 3.37600860},  {"Ag", 961.78, 4.28642053},
};

TEST(Its90, WrAtTheFixedPointsOfTable1) {
    for (const auto& row : kTable1) {
        SCOPED_TRACE(row.name);
        const auto wr = Wr(row.t90);
        ASSERT_TRUE(wr);
        EXPECT_NEAR(*wr, row.wr, 0.6e-8);
        const auto back = T90(*wr);
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back, row.t90, 1e-10);
    }
}

TEST(Its90, InverseSolvesTheReferenceFunctionAcrossTheScale) {
    for (double t = kLowest; t <= kHighest; t += 7.25) {
        const double wr = *Wr(t);
        const auto back = T90(wr);
        ASSERT_TRUE(back) << t;
        EXPECT_NEAR(*back, t, 1e-9) << t;
        // (9b) and (10b) are within 0.13 mK of (9a) and (10a): only the start of Newton.
        const auto start = T90Approximation(wr);
        ASSERT_TRUE(start) << t;
        EXPECT_NEAR(*start, t, 1.4e-4) << t;
    }
    EXPECT_FALSE(Wr(kLowest - 0.001));
    EXPECT_FALSE(Wr(961.781));
    EXPECT_FALSE(T90(4.3));
    EXPECT_FALSE(T90(0.0));
}

TEST(Its90, SubrangesByName) {
    EXPECT_EQ(FindSubrange("3.3.2.1"), Subrange::k3_3_2_1);
    EXPECT_EQ(FindSubrange("3.3.1.3"), Subrange::k3_3_1_3);
    EXPECT_FALSE(FindSubrange("3.3.2.6"));
    EXPECT_FALSE(FindSubrange("3.3.1"));
    EXPECT_EQ(SubrangeData(Subrange::k3_3_2).names[3], "d");
    EXPECT_EQ(SubrangeData(Subrange::k3_3_3).highest, 29.7646);
    EXPECT_EQ(SubrangeData(Subrange::k3_3_2_4).count, 1);
}

struct DeviationRow {
    const char* name;
    Deviation deviation;
    double w;
    double expected;  // worked by hand from ITS-90 eq. (12) and Table 5
};

TEST(Its90, DeviationFunctionsOfTheSubranges) {
    const double ln_half = -0.69314718055994531;
    const DeviationRow rows[] = {
        // a4 (W - 1) + b4 (W - 1) ln W
        {"3.3.1.3", {Subrange::k3_3_1_3, {1e-4, 1e-5, 0, 0}}, 0.5, -0.5e-4 + -0.5 * ln_half * 1e-5},
        // a (W - 1) + b (W - 1)² + c (W - 1)³ at W - 1 = 2
        {"3.3.2.1", {Subrange::k3_3_2_1, {1e-4, 1e-5, 1e-6, 0}}, 3.0, 2e-4 + 4e-5 + 8e-6},
        {"3.3.2.2", {Subrange::k3_3_2_2, {-2e-4, 3e-5, 0, 0}}, 2.0, -2e-4 + 3e-5},
        {"3.3.2.5", {Subrange::k3_3_2_5, {-2e-4, 0, 0, 0}}, 1.1, -2e-5},
        {"3.3.3", {Subrange::k3_3_3, {1e-4, 1e-5, 0, 0}}, 0.9, -1e-5 + 1e-7},
        // d has no part below the aluminium point ...
        {"3.3.2 below Al", {Subrange::k3_3_2, {0, 0, 0, 1e-3}}, 3.0, 0.0},
        // ... and above it d [W - W(660.323 ℃)]², here W(660.323 ℃) = Wr(660.323 ℃)
        {"3.3.2 above Al",
         {Subrange::k3_3_2, {0, 0, 0, 1e-3}},
         4.0,
         1e-3 * (4.0 - 3.37600860) * (4.0 - 3.37600860)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(DeltaW(row.deviation, row.w), row.expected, 2e-11);
    }
}

// A worked fit: R(0.01 ℃) = 25.544261 ohms, 3.3.2.1 from Sn, Zn and Al.
const std::vector<CalibrationPoint> kSnZnAl = {
    {231.928, 48.3428}, {419.527, 65.6082}, {660.323, 86.2177}};

TEST(SprtFit, ThreePointsOfSubrange3321GiveA7B7C7ThatReproduceThem) {
    const auto fitted = FitSprt(25.544261, Subrange::k3_3_2_1, kSnZnAl);
    ASSERT_TRUE(std::holds_alternative<SprtFit>(fitted));
    const SprtFit& fit = std::get<SprtFit>(fitted);
    EXPECT_TRUE(fit.exact);
    for (const auto& r : fit.residuals) {
        EXPECT_NEAR(r.in_unit, 0.0, 1e-10) << r.celsius;
        EXPECT_NEAR(r.in_celsius, 0.0, 1e-9) << r.celsius;
        EXPECT_NEAR(*Resistance(fit.sprt, r.celsius), r.signal, 1e-10);
        EXPECT_NEAR(*Celsius(fit.sprt, r.signal), r.celsius, 1e-9);
    }
}

// A published sample certificate of a 25 ohm SPRT (isotech.co.uk/icarus/samplecertlong.htm):
// its measured points and the coefficients it gives, to the digits it prints.
TEST(SprtFit, ReproducesAPublishedCertificate) {
    const double rtp = 25.544261;
    const std::vector<CalibrationPoint> high = {
        {231.927, 48.342838}, {419.527, 65.608169}, {660.32, 86.217653}};
    const auto f3321 = FitSprt(rtp, Subrange::k3_3_2_1, high);
    ASSERT_TRUE(std::holds_alternative<SprtFit>(f3321));
    const auto& c = std::get<SprtFit>(f3321).sprt.deviation.c;
    EXPECT_NEAR(c[0], -2.982376094442697e-004, 1e-14);
    EXPECT_NEAR(c[1], -2.347216136920800e-005, 1e-14);
    EXPECT_NEAR(c[2], 5.058518332814592e-006, 1e-14);

    const std::vector<CalibrationPoint> middle = {{-38.8344, 21.563901}, {29.7646, 28.561074}};
    const auto f333 = FitSprt(rtp, Subrange::k3_3_3, middle);
    ASSERT_TRUE(std::holds_alternative<SprtFit>(f333));
    const auto& d = std::get<SprtFit>(f333).sprt.deviation.c;
    EXPECT_NEAR(d[0], -2.796694757957740e-004, 1e-14);
    EXPECT_NEAR(d[1], -3.199472366290438e-004, 1e-14);
}

TEST(SprtFit, MorePointsThanCoefficientsBySquaresWithResiduals) {
    auto points = kSnZnAl;
    points.push_back({0.01, 25.544261});
    points.push_back({419.527, 65.6085});  // the zinc point again, 0.3 mΩ higher
    const auto fitted = FitSprt(25.544261, Subrange::k3_3_2_1, points);
    ASSERT_TRUE(std::holds_alternative<SprtFit>(fitted));
    const SprtFit& fit = std::get<SprtFit>(fitted);
    EXPECT_FALSE(fit.exact);
    // The two zinc readings straddle the fitted value. Every deviation function is 0 at W = 1, so
    // the triple point's residual is Rtp (1 - Wr(0.01 ℃)): (10a) gives 1 - 4.65e-9 there.
    EXPECT_NEAR(fit.residuals[1].in_unit + fit.residuals[4].in_unit, 0.0, 1e-6);
    EXPECT_GT(fit.residuals[4].in_unit, 0.0);
    EXPECT_NEAR(fit.residuals[3].in_unit, 25.544261 * (1 - *Wr(0.01)), 1e-10);
    EXPECT_NEAR(1 - *Wr(0.01), 4.65e-9, 0.01e-9);
}

TEST(SprtFit, LowRangeAndSubrange332WithD) {
    // Points made from known a4, b4 give them back.
    const Sprt known{25.5, {Subrange::k3_3_1_3, {-1.5e-4, 2.5e-5, 0, 0}}};
    const std::vector<CalibrationPoint> low = {{-189.3442, *Resistance(known, -189.3442)},
                                               {-38.8344, *Resistance(known, -38.8344)}};
    const auto fitted = FitSprt(25.5, Subrange::k3_3_1_3, low);
    ASSERT_TRUE(std::holds_alternative<SprtFit>(fitted));
    EXPECT_NEAR(std::get<SprtFit>(fitted).sprt.deviation.c[0], -1.5e-4, 1e-15);
    EXPECT_NEAR(std::get<SprtFit>(fitted).sprt.deviation.c[1], 2.5e-5, 1e-15);

    const Sprt high{25.5, {Subrange::k3_3_2, {-3e-4, -2e-5, 5e-6, 4e-5}}};
    std::vector<CalibrationPoint> points;
    for (double t : {231.928, 419.527, 660.323, 961.78})
        points.push_back({t, *Resistance(high, t)});
    const auto with_d = FitSprt(25.5, Subrange::k3_3_2, points);
    ASSERT_TRUE(std::holds_alternative<SprtFit>(with_d));
    const auto& c = std::get<SprtFit>(with_d).sprt.deviation.c;
    EXPECT_NEAR(c[0], -3e-4, 1e-14);
    EXPECT_NEAR(c[2], 5e-6, 1e-14);
    EXPECT_NEAR(c[3], 4e-5, 1e-12);
}

TEST(SprtFit, Refusals) {
    const auto what = [](const Fitted<SprtFit>& f) { return std::get<FitError>(f).what; };
    // Too few: two points for three coefficients; the triple point counts for nothing.
    const std::vector<CalibrationPoint> two = {{0.01, 25.5}, {231.928, 48.3}, {419.527, 65.6}};
    EXPECT_EQ(what(FitSprt(25.5, Subrange::k3_3_2_1, two)), FitRefusal::kTooFewPoints);
    EXPECT_EQ(std::get<FitError>(FitSprt(25.5, Subrange::k3_3_2_1, two)).needed, 3u);
    // A point outside the subrange, named by its place.
    const std::vector<CalibrationPoint> outside = {{231.928, 48.3}, {419.527, 65.6}, {700, 89}};
    const auto out = FitSprt(25.5, Subrange::k3_3_2_1, outside);
    EXPECT_EQ(what(out), FitRefusal::kOutsideRange);
    EXPECT_EQ(std::get<FitError>(out).point, 2u);
    EXPECT_EQ(std::get<FitError>(out).highest, 660.323);
    // 3.3.2 takes d from a point above 660.323 ℃.
    EXPECT_EQ(what(FitSprt(25.5, Subrange::k3_3_2, kSnZnAl)), FitRefusal::kMissingPoint);
    EXPECT_EQ(what(FitSprt(0.0, Subrange::k3_3_2_1, kSnZnAl)), FitRefusal::kNotPositive);
    const std::vector<CalibrationPoint> negative = {{231.928, -48.3}, {419.527, 65.6}};
    EXPECT_EQ(what(FitSprt(25.5, Subrange::k3_3_2_2, negative)), FitRefusal::kNotPositive);
}

TEST(Sprt, A8B8SensorTurnsResistanceIntoT90AndBackToTheMillikelvin) {
    const auto fitted = FitSprt(25.544261, Subrange::k3_3_2_2,
                                std::vector<CalibrationPoint>{kSnZnAl[0], kSnZnAl[1]});
    ASSERT_TRUE(std::holds_alternative<SprtFit>(fitted));
    OwnSensor sensor;
    sensor.kind = OwnKind::kSprt;
    sensor.lowest = 0.0;
    sensor.highest = 419.527;
    sensor.function = std::get<SprtFit>(fitted).sprt;
    // The fixed points come back to the millikelvin from their resistances.
    EXPECT_EQ(OwnCelsius(sensor, {483428, 4}, 3), 231928);
    EXPECT_EQ(OwnCelsius(sensor, {656082, 4}, 3), 419527);
    EXPECT_EQ(OwnCelsius(sensor, {25544261, 6}, 3), 10);
    for (std::int64_t mk = 0; mk <= 419527; mk += 9973) {
        const auto r = OwnSignal(sensor, {mk, 3}, 6);
        ASSERT_TRUE(r) << mk;
        EXPECT_EQ(OwnCelsius(sensor, {*r, 6}, 3), mk);
    }
    EXPECT_FALSE(OwnSignal(sensor, {419528, 3}, 4));
    EXPECT_FALSE(OwnCelsius(sensor, {700000, 4}, 3));
}

}  // namespace
}  // namespace fendu::its90
