// Callendar-Van Dusen: the standard's values, the α/δ/β form, fits from calibration points and
// their refusals, and the rounded values of a platinum thermometer's own table.
#include "fendu/cvd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fendu/fit.h"
#include "fendu/sensor.h"

namespace fendu {
namespace {

double Significant5(double x) {
    const double e = std::floor(std::log10(std::fabs(x)));
    const double scale = std::pow(10.0, 4.0 - e);
    return std::round(x * scale) / scale;
}

TEST(Cvd, TheStandardsPt100) {
    const Cvd iec;  // IEC 60751:2008
    // IEC 60751:2008 Table 1: 18.52, 60.26, 100.00, 138.51, 175.86, 247.09, 390.48 ohms.
    const std::pair<double, double> table[] = {{-200, 18.5201}, {-100, 60.2558}, {0, 100.0},
                                               {100, 138.5055}, {200, 175.856},  {400, 247.092},
                                               {850, 390.4811}};
    for (const auto& [t, r] : table) {
        EXPECT_NEAR(CvdResistance(iec, t), r, 0.5e-4) << t;
        EXPECT_NEAR(*CvdCelsius(iec, r), t, 2e-4) << t;
    }
    EXPECT_NEAR(CvdSlope(iec, 0.0), 0.39083, 1e-12);
    EXPECT_FALSE(CvdCelsius(iec, 10.0));
    EXPECT_FALSE(CvdCelsius(iec, 400.0));
}

TEST(Cvd, AlphaDeltaBetaAndBack) {
    const AlphaDeltaBeta adb = ToAlphaDeltaBeta(Cvd{});
    // Readout guides list IEC 60751 as α = 0.00385055, δ = 1.49978, β = 0.10863.
    EXPECT_NEAR(adb.alpha, 0.00385055, 1e-15);
    EXPECT_NEAR(adb.delta, 1.49978, 1e-5);
    EXPECT_NEAR(adb.beta, 0.10863, 1e-5);
    const Cvd back = FromAlphaDeltaBeta(100.0, adb);
    EXPECT_NEAR(back.a, 3.9083e-3, 1e-18);
    EXPECT_NEAR(back.b, -5.775e-7, 1e-21);
    EXPECT_NEAR(back.c, -4.183e-12, 1e-26);
    // A certificate in α, δ, β: α = 0.003926, δ = 1.5, β = 0.11 (a sign slip in δ or β shows).
    const Cvd own = FromAlphaDeltaBeta(100.0, {0.003926, 1.5, 0.11});
    EXPECT_NEAR(own.a, 0.003926 * 1.015, 1e-17);
    EXPECT_NEAR(own.b, -0.003926 * 1.5e-4, 1e-19);
    EXPECT_NEAR(own.c, -0.003926 * 0.11e-8, 1e-24);
}

TEST(CvdFit, FourPointsOneBelowZeroRecoverTheStandard) {
    const std::vector<CalibrationPoint> points = {
        {-40, 84.270652}, {0, 100}, {100, 138.5055}, {200, 175.856}};
    const auto fitted = FitCvd(points);
    ASSERT_TRUE(std::holds_alternative<CvdFit>(fitted));
    const CvdFit& fit = std::get<CvdFit>(fitted);
    EXPECT_TRUE(fit.with_c);
    EXPECT_TRUE(fit.exact);
    EXPECT_EQ(Significant5(fit.cvd.a), 3.9083e-3);
    EXPECT_EQ(Significant5(fit.cvd.b), -5.775e-7);
    EXPECT_EQ(Significant5(fit.cvd.c), -4.183e-12);
    EXPECT_NEAR(fit.cvd.r0, 100.0, 1e-9);
    for (const auto& r : fit.residuals) EXPECT_LT(std::fabs(r.in_unit), 1e-4) << r.celsius;
}

TEST(CvdFit, ThreePointsAboveZeroFitNoCAndMoreBySquares) {
    const std::vector<CalibrationPoint> three = {
        {0.01, 100.0039083}, {100, 138.5055}, {200, 175.856}};
    const auto fitted = FitCvd(three);
    ASSERT_TRUE(std::holds_alternative<CvdFit>(fitted));
    EXPECT_FALSE(std::get<CvdFit>(fitted).with_c);
    EXPECT_EQ(std::get<CvdFit>(fitted).cvd.c, 0.0);
    EXPECT_EQ(Significant5(std::get<CvdFit>(fitted).cvd.b), -5.775e-7);

    // Six points of the standard to four decimals: least squares, residuals under 0.1 mΩ.
    const std::vector<CalibrationPoint> six = {{-200, 18.5201}, {-100, 60.2558}, {0, 100},
                                               {100, 138.5055}, {200, 175.856},  {400, 247.092}};
    const auto squares = FitCvd(six);
    ASSERT_TRUE(std::holds_alternative<CvdFit>(squares));
    const CvdFit& fit = std::get<CvdFit>(squares);
    EXPECT_FALSE(fit.exact);
    EXPECT_NEAR(fit.cvd.a, 3.9083e-3, 2e-8);
    EXPECT_NEAR(fit.cvd.c, -4.183e-12, 2e-14);
    for (const auto& r : fit.residuals) {
        EXPECT_LT(std::fabs(r.in_unit), 1e-4) << r.celsius;
        EXPECT_NEAR(r.in_celsius, r.in_unit / CvdSlope(fit.cvd, r.celsius), 1e-15);
    }
}

TEST(CvdFit, Refusals) {
    const auto error = [](std::vector<CalibrationPoint> p) {
        return std::get<FitError>(FitCvd(p));
    };
    EXPECT_EQ(error({{0, 100}, {100, 138.5}}).what, FitRefusal::kTooFewPoints);
    // C needs a fourth point once one lies below 0 ℃.
    const FitError below = error({{-40, 84.27}, {0, 100}, {100, 138.5}});
    EXPECT_EQ(below.what, FitRefusal::kTooFewPoints);
    EXPECT_EQ(below.needed, 4u);
    // The same temperature twice is one point.
    EXPECT_EQ(error({{0, 100}, {100, 138.5}, {100, 138.6}}).what, FitRefusal::kTooFewPoints);
    std::vector<CalibrationPoint> eleven;
    for (int i = 0; i < 11; ++i) eleven.push_back({i * 10.0, 100 + i * 3.9});
    EXPECT_EQ(error(eleven).what, FitRefusal::kTooManyPoints);
    const FitError outside = error({{0, 100}, {100, 138.5}, {900, 400}});
    EXPECT_EQ(outside.what, FitRefusal::kOutsideRange);
    EXPECT_EQ(outside.point, 2u);
    EXPECT_EQ(error({{0, 100}, {100, -138.5}, {200, 175.8}}).what, FitRefusal::kNotPositive);
}

TEST(OwnSensor, RoundedCellsOfAPt100) {
    OwnSensor pt100;
    pt100.nominal = RtdType::Pt100;
    pt100.lowest = -200;
    pt100.highest = 660;
    pt100.function = Cvd{};
    // 138.5055 at 100 ℃ is an exact half at 0.001 Ω: away from zero, as the standard's table.
    EXPECT_EQ(OwnSignal(pt100, {100, 0}, 3), 138506);
    EXPECT_EQ(OwnSignal(pt100, {100, 0}, 4), 1385055);
    EXPECT_EQ(OwnSignal(pt100, {-1000, 1}, 2), 6026);
    EXPECT_EQ(OwnCelsius(pt100, {1385055, 4}, 3), 100000);
    EXPECT_EQ(OwnCelsius(pt100, {10000, 2}, 2), 0);
    EXPECT_FALSE(OwnSignal(pt100, {661, 0}, 3));
    EXPECT_FALSE(OwnCelsius(pt100, {400000, 3}, 2));
    EXPECT_FALSE(Signal(pt100, -200.001));
    EXPECT_NEAR(*Slope(pt100, 0.0), 0.39083, 1e-12);
}

// Coefficients no sensor has, and readings no sensor gives: none or a finite value, never more.
TEST(OwnSensor, WildCoefficientsGiveNoneNotNonsense) {
    std::vector<OwnSensor> sensors;
    OwnSensor cvd;
    cvd.function = Cvd{100, -1.0, 5.0, 1e3};
    sensors.push_back(cvd);
    for (its90::Subrange s : its90::kSubranges) {
        OwnSensor sprt;
        sprt.kind = OwnKind::kSprt;
        sprt.lowest = its90::SubrangeData(s).lowest;
        sprt.highest = its90::SubrangeData(s).highest;
        sprt.function = its90::Sprt{1e-300, {s, {1e300, -1e300, 1e10, -5}}};
        sensors.push_back(sprt);
    }
    for (const OwnSensor& s : sensors) {
        for (double t : {-200.0, -38.0, 0.0, 0.01, 100.0, 419.527, 850.0}) {
            const auto v = Signal(s, t);
            if (v) {
                EXPECT_TRUE(std::isfinite(*v)) << t;
            }
            const auto slope = Slope(s, t);
            if (slope) {
                EXPECT_TRUE(std::isfinite(*slope)) << t;
            }
        }
        for (double r : {-1.0, 0.0, 1e-300, 25.0, 1e300}) {
            const auto t = Celsius(s, r);
            if (t) {
                EXPECT_TRUE(std::isfinite(*t)) << r;
            }
            OwnCelsius(s, {static_cast<std::int64_t>(r), 0}, 3);
        }
    }
}

}  // namespace
}  // namespace fendu
