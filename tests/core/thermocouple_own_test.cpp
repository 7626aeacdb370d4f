// A thermocouple's own function: its deviations from IEC 60584-1 at its calibration points and
// the deviation function through them.
#include "fendu/thermocouple_own.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fendu/fit.h"
#include "fendu/sensor.h"
#include "fendu/standard.h"

namespace fendu {
namespace {

// A standard type S thermocouple certified at Zn, Al and Cu: its EMFs there (mV), each a few
// microvolts off the reference function's 3.447, 5.859 and 10.575 mV.
const std::vector<CalibrationPoint> kZnAlCu = {
    {419.527, 3.4493}, {660.323, 5.8624}, {1084.62, 10.5805}};

TEST(OwnThermocouple, DeviationsAtThePointsAndTheQuadraticThroughThem) {
    const auto fitted = FitThermocouple(TcType::S, kZnAlCu, DeviationForm::kPolynomial, 2, false);
    ASSERT_TRUE(std::holds_alternative<TcFit>(fitted));
    const TcFit& fit = std::get<TcFit>(fitted);
    EXPECT_TRUE(fit.exact);
    const TcDeviation& v = fit.thermocouple.deviation;
    ASSERT_EQ(v.deviations.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const double reference = static_cast<double>(StandardValue(TcType::S, kZnAlCu[i].celsius));
        EXPECT_NEAR(v.deviations[i], kZnAlCu[i].signal - reference, 1e-9);
        EXPECT_NEAR(*OwnEmf(fit.thermocouple, kZnAlCu[i].celsius), kZnAlCu[i].signal, 1e-12);
        EXPECT_NEAR(fit.residuals[i].in_unit, 0.0, 1e-12);
    }
    // Zn's deviation: 3.4493 less the reference's value there, 3.447 mV in IEC 60584-1's table.
    EXPECT_NEAR(v.deviations[0], 3.4493 - 3.447, 0.6e-3);
}

TEST(OwnThermocouple, ThroughZeroByLinesOrBySquares) {
    const auto lines = FitThermocouple(TcType::S, kZnAlCu, DeviationForm::kLinear, 1, true);
    ASSERT_TRUE(std::holds_alternative<TcFit>(lines));
    const OwnThermocouple& tc = std::get<TcFit>(lines).thermocouple;
    EXPECT_NEAR(Deviation(tc.deviation, 0.0), 0.0, 1e-15);
    // Halfway between Zn and Al, the mean of their deviations.
    const double mid = (419.527 + 660.323) / 2;
    EXPECT_NEAR(Deviation(tc.deviation, mid),
                (tc.deviation.deviations[0] + tc.deviation.deviations[1]) / 2, 1e-12);
    EXPECT_NEAR(Deviation(tc.deviation, 419.527 / 2), tc.deviation.deviations[0] / 2, 1e-12);

    const auto squares = FitThermocouple(TcType::S, kZnAlCu, DeviationForm::kPolynomial, 1, true);
    ASSERT_TRUE(std::holds_alternative<TcFit>(squares));
    const TcFit& fit = std::get<TcFit>(squares);
    EXPECT_FALSE(fit.exact);
    ASSERT_EQ(fit.thermocouple.deviation.coefficients.size(), 1u);
    // Σ t ΔE / Σ t², by hand.
    double num = 0, den = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        num += kZnAlCu[i].celsius * fit.thermocouple.deviation.deviations[i];
        den += kZnAlCu[i].celsius * kZnAlCu[i].celsius;
    }
    EXPECT_NEAR(fit.thermocouple.deviation.coefficients[0], num / den, 1e-16);
}

TEST(OwnThermocouple, OwnTableBothWays) {
    const auto fitted = FitThermocouple(TcType::S, kZnAlCu, DeviationForm::kPolynomial, 2, true);
    ASSERT_TRUE(std::holds_alternative<TcFit>(fitted));
    OwnSensor s;
    s.kind = OwnKind::kThermocouple;
    s.nominal = TcType::S;
    s.lowest = 0;
    s.highest = 1100;
    s.function = std::get<TcFit>(fitted).thermocouple;
    EXPECT_EQ(OwnSignal(s, {0, 0}, 3), 0);
    for (std::int64_t t = 0; t <= 1100; t += 50) {
        const auto e = OwnSignal(s, {t, 0}, 6);
        ASSERT_TRUE(e) << t;
        EXPECT_EQ(OwnCelsius(s, {*e, 6}, 2), t * 100) << t;
    }
    // The own value lies above the reference by the fitted deviation at the copper point.
    EXPECT_GT(*OwnSignal(s, {108462, 2}, 4), 105750);
    EXPECT_FALSE(OwnSignal(s, {1101, 0}, 3));
    EXPECT_FALSE(OwnCelsius(s, {12000, 3}, 2));
}

TEST(OwnThermocouple, Refusals) {
    const auto what = [](const Fitted<TcFit>& f) { return std::get<FitError>(f).what; };
    EXPECT_EQ(what(FitThermocouple(TcType::S, kZnAlCu, DeviationForm::kPolynomial, 5, true)),
              FitRefusal::kBadDegree);
    EXPECT_EQ(what(FitThermocouple(TcType::S, kZnAlCu, DeviationForm::kPolynomial, 3, false)),
              FitRefusal::kTooFewPoints);
    const std::vector<CalibrationPoint> one = {{419.527, 3.4493}};
    EXPECT_EQ(what(FitThermocouple(TcType::S, one, DeviationForm::kLinear, 1, false)),
              FitRefusal::kTooFewPoints);
    const std::vector<CalibrationPoint> hot = {{1900, 20.0}};
    EXPECT_EQ(what(FitThermocouple(TcType::S, hot, DeviationForm::kLinear, 1, true)),
              FitRefusal::kOutsideRange);
}

}  // namespace
}  // namespace fendu
