#include "record.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "fendu/standard.h"
#include "sensor_file.h"
#include "tolerance.h"

namespace fendu::table {
namespace {

// JJG 229's linear reduction of a standard platinum resistance thermometer near 0 and 100 degrees:
// R*(0 ℃) = R*tp / 1.0000398, its slope there 0.00399 R*tp, and at 100 degrees R*tp W*(100) with
// the slope 0.00387 R*tp. Checked against an SPRT's W(t) ≈ (1 + A t + B t²) / (1 + 0.01 A), A =
// 3.9848e-3, B = -5.87e-7: W(0) = 1 / 1.0000398, dW/dt = 0.0039846 at 0 and 0.0038674 at 100 ℃.
constexpr double kTriplePointRatio = 1.0000398;
constexpr double kSlopeAt0 = 0.00399;
constexpr double kSlopeAt100 = 0.00387;

std::string Number(double value) { return PlainDecimal(std::llround(value * 10.0), 1); }

RecordError PointError(std::size_t index, std::string english, std::string chinese,
                       std::string allowed = {}) {
    const std::string n = std::to_string(index + 1);
    return {std::move(english), std::move(chinese), "point " + n, "第 " + n + " 点",
            std::move(allowed)};
}

// The validity range as its sensor file writes it: 0 .. 419.527 ℃.
std::string RangeText(double lowest, double highest) {
    return ExactDecimal(lowest, false) + " .. " + ExactDecimal(highest, false) + " ℃";
}

// The mean in the order the readings were taken, and Type A's s/√n (0 for a single reading).
struct Mean {
    double mean = 0;
    double typeA = 0;
    int places = 0;
    std::size_t count = 0;
};

Mean MeanOf(const std::vector<Reading>& readings) {
    Mean m;
    m.count = readings.size();
    double sum = 0;
    for (const Reading& r : readings) {
        sum += r.value;
        m.places = std::max(m.places, r.places);
    }
    const double n = static_cast<double>(readings.size());
    m.mean = sum / n;
    if (readings.size() > 1) {
        double squares = 0;
        for (const Reading& r : readings) squares += (r.value - m.mean) * (r.value - m.mean);
        m.typeA = std::sqrt(squares / (n - 1.0)) / std::sqrt(n);
    }
    return m;
}

double Ld(long double value) { return static_cast<double>(value); }

// The actual temperature from the standard's mean, and the standard's slope there.
struct Actual {
    double celsius = 0;
    double slope = 0;
};

std::optional<Actual> ActualTemperature(const Record& record, const RecordStandard& standard,
                                        double nominal, double mean, std::size_t index,
                                        std::optional<RecordError>& error) {
    switch (record.reduction) {
        case Reduction::kFunction: {
            const std::optional<double> t =
                standard.celsius ? standard.celsius(mean) : std::nullopt;
            if (!t) {
                error =
                    PointError(index, "the standard's function gives no temperature for its mean",
                               "标准器的函数对其平均值给不出温度");
                return std::nullopt;
            }
            return Actual{*t, standard.slope(*t)};
        }
        case Reduction::kLinear: {
            const std::optional<double> at =
                standard.signal ? standard.signal(nominal) : std::nullopt;
            if (!at) {
                error = PointError(index, "the standard's certificate gives no value at the point",
                                   "标准器证书在该点无值");
                return std::nullopt;
            }
            const double slope = standard.slope(nominal);
            return Actual{nominal + (mean - *at) / slope, slope};
        }
        case Reduction::kJjg229: {
            std::optional<double> rtp = standard.rtp;
            if (!rtp && standard.signal) rtp = standard.signal(0.01);
            std::optional<double> w100 = standard.w100;
            if (!w100 && rtp && standard.signal)
                if (const std::optional<double> r = standard.signal(100.0)) w100 = *r / *rtp;
            if (!rtp || (nominal != 0.0 && !w100)) {
                error = PointError(index, "the reduction jjg229 needs R*tp and W*(100)",
                                   "jjg229 换算需要 R*tp 和 W*(100)");
                return std::nullopt;
            }
            if (nominal == 0.0) {
                // ti = (R*i - R*(0 ℃)) / (dR/dt)0
                const double r0 = *rtp / kTriplePointRatio;
                const double slope = kSlopeAt0 * *rtp;
                return Actual{(mean - r0) / slope, slope};
            }
            // 100 + Δt, Δt = (R*b - R*(100 ℃)) / (dR/dt)100
            const double r100 = *rtp * *w100;
            const double slope = kSlopeAt100 * *rtp;
            return Actual{100.0 + (mean - r100) / slope, slope};
        }
    }
    return std::nullopt;
}

// The class's tolerance at t degrees: exact from the class's table at a tenth of a degree, and
// constant + coefficient |t - origin| of the pieces holding t (the largest) between tenths, such
// as at the zinc point 419.527 ℃.
std::optional<double> ToleranceAtCelsius(const ToleranceClass& tolerance, double t) {
    const std::int64_t tenths = std::llround(t * 10.0);
    if (static_cast<double>(tenths) == t * 10.0) {
        const std::optional<std::int64_t> e5 = ToleranceAt(tolerance, tenths);
        if (!e5) return std::nullopt;
        return static_cast<double>(*e5) / 100000.0;
    }
    std::optional<double> largest;
    for (const TolerancePiece& piece : tolerance.pieces) {
        if (t < piece.from || t > piece.to) continue;
        const double e = static_cast<double>(piece.constant_milli) / 1000.0 +
                         static_cast<double>(piece.coefficient_e4) / 10000.0 *
                             std::fabs(t - static_cast<double>(piece.origin));
        largest = std::max(largest.value_or(e), e);
    }
    return largest;
}

Contribution Entry(std::string_view id, Distribution distribution, double value,
                   std::string_view unit, double divisor, double sensitivity, double freedom = 0) {
    return {id,
            distribution,
            value,
            unit,
            divisor,
            sensitivity,
            std::fabs(sensitivity) * value / divisor,
            freedom};
}

// The budget of JJF 1059.1 for the deviation Δt = (x̄ - Sx (t - tn) - X(tn)) / Sx: the
// temperature t enters with -1, the standard's signal through -1/Ss, the sensor's through 1/Sx.
std::vector<Contribution> Budget(const Record& record, const RecordStandard& standard,
                                 const Mean& s, const Mean& x, double ss, double sx) {
    const std::string_view us = standard.thermocouple ? "mV" : "Ω";
    const std::string_view ux = IsThermocouple(record.type) ? "mV" : "Ω";
    const double root3 = std::sqrt(3.0);
    const UncertaintyInputs& in = record.inputs;
    std::vector<Contribution> b;
    b.push_back(
        Entry("certificate", Distribution::kNormal, standard.expanded, kCelsius, standard.k, -1.0));
    if (standard.drift > 0)
        b.push_back(
            Entry("drift", Distribution::kRectangular, standard.drift, kCelsius, root3, -1.0));
    if (in.standard_readout)
        b.push_back(Entry("standard readout", Distribution::kRectangular, *in.standard_readout, us,
                          root3, -1.0 / ss));
    if (in.sensor_readout)
        b.push_back(Entry("sensor readout", Distribution::kRectangular, *in.sensor_readout, ux,
                          root3, 1.0 / sx));
    if (s.count > 1)
        b.push_back(Entry("standard repeatability", Distribution::kTypeA, s.typeA, us, 1.0,
                          -1.0 / ss, static_cast<double>(s.count - 1)));
    if (x.count > 1)
        b.push_back(Entry("sensor repeatability", Distribution::kTypeA, x.typeA, ux, 1.0, 1.0 / sx,
                          static_cast<double>(x.count - 1)));
    if (in.uniformity)
        b.push_back(
            Entry("uniformity", Distribution::kRectangular, *in.uniformity, kCelsius, root3, -1.0));
    if (in.stability)
        b.push_back(
            Entry("stability", Distribution::kRectangular, *in.stability, kCelsius, root3, -1.0));
    // The digit's half-width: half the resolution, or of the readings' last place.
    const double digit =
        in.resolution.value_or(1.0 / static_cast<double>(PowerOfTen(std::min(x.places, 18))));
    b.push_back(Entry("resolution", Distribution::kRectangular, digit / 2.0, ux, root3, 1.0 / sx));
    if (IsThermocouple(record.type) && in.junction) {
        // The junction's error moves the sensor's EMF by Sx(tj) δ: Sx(tj) / Sx(tn) degrees at tn.
        const double tj = record.junction == Junction::kMeasured ? record.junction_celsius : 0.0;
        b.push_back(Entry("junction", Distribution::kRectangular, *in.junction, kCelsius, root3,
                          Ld(StandardSlope(record.type, static_cast<long double>(tj))) / sx));
    }
    return b;
}

}  // namespace

std::string RecordError::Message(Language language) const {
    const bool zh = language == Language::kChinese;
    std::string text = zh ? chinese : english;
    const std::string& place = zh && !where_zh.empty() ? where_zh : where;
    if (!place.empty()) text = Filled(zh ? "{}：{}" : "{}: {}", {place, text});
    if (!allowed.empty()) text += Filled(zh ? "（允许 {}）" : " (allowed: {})", {allowed});
    return text;
}

double Student95(double freedom) {
    // t95(ν) of JJF 1059.1's table (p = 95 %); ν rounded down to the row at or below it.
    struct Row {
        int freedom;
        double t;
    };
    static constexpr Row kRows[] = {
        {1, 12.71}, {2, 4.30},  {3, 3.18},  {4, 2.78},  {5, 2.57},  {6, 2.45},   {7, 2.36},
        {8, 2.31},  {9, 2.26},  {10, 2.23}, {11, 2.20}, {12, 2.18}, {13, 2.16},  {14, 2.14},
        {15, 2.13}, {16, 2.12}, {17, 2.11}, {18, 2.10}, {19, 2.09}, {20, 2.09},  {25, 2.06},
        {30, 2.04}, {35, 2.03}, {40, 2.02}, {45, 2.01}, {50, 2.01}, {100, 1.984}};
    if (freedom <= 0) return 1.960;
    double t = kRows[0].t;
    for (const Row& row : kRows)
        if (static_cast<double>(row.freedom) <= freedom) t = row.t;
    return freedom > 100 ? 1.960 : t;
}

void Combine(PointResult& point, bool welch) {
    double squares = 0;
    double fourths = 0;
    for (const Contribution& c : point.budget) {
        squares += c.contribution * c.contribution;
        if (c.freedom > 0)
            fourths +=
                (c.contribution * c.contribution) * (c.contribution * c.contribution) / c.freedom;
    }
    point.combined = std::sqrt(squares);
    point.effective_freedom = fourths > 0 ? std::floor(squares * squares / fourths) : 0;
    point.k = welch ? Student95(point.effective_freedom) : 2.0;
    point.expanded = point.k * point.combined;
}

ComputeOutcome ComputeRecord(const Record& record, const RecordStandard& standard) {
    const std::optional<ToleranceClass> tolerance =
        FindToleranceClass(record.type, record.tolerance_class);
    if (record.tolerance_class.empty())
        return {std::nullopt,
                RecordError{"is missing", "缺少准确度等级", "sensor.class", "sensor.class", {}}};
    if (!tolerance)
        return {std::nullopt, RecordError{"no class " + record.tolerance_class + " for " +
                                              std::string(SensorName(record.type)),
                                          std::string(SensorName(record.type)) + " 无 " +
                                              record.tolerance_class + " 级",
                                          "sensor.class",
                                          "",
                                          {}}};
    if (record.points.empty())
        return {std::nullopt,
                RecordError{"the record has no points", "记录中没有检定点", "", "", {}}};
    if (!standard.slope && record.reduction != Reduction::kJjg229)
        return {std::nullopt,
                RecordError{"the standard has no slope", "标准器没有斜率函数", "standard", "", {}}};
    RecordResult result;
    for (std::size_t i = 0; i < record.points.size(); ++i) {
        const RecordPoint& p = record.points[i];
        if (p.standard.empty() || p.sensor.empty())
            return {std::nullopt,
                    PointError(i,
                               p.standard.empty() ? "no readings of the standard"
                                                  : "no readings of the sensor under test",
                               p.standard.empty() ? "没有标准器的读数" : "没有被检的读数")};
        if (p.nominal < standard.lowest || p.nominal > standard.highest)
            return {std::nullopt,
                    PointError(i, "the standard is not valid at " + Number(p.nominal) + " ℃",
                               "标准器在 " + Number(p.nominal) + " ℃ 不在有效范围内",
                               RangeText(standard.lowest, standard.highest))};
        const std::optional<double> tol = ToleranceAtCelsius(*tolerance, p.nominal);
        if (!tol)
            return {std::nullopt,
                    PointError(i,
                               "class " + record.tolerance_class + " does not hold " +
                                   Number(p.nominal) + " ℃",
                               record.tolerance_class + " 级不含 " + Number(p.nominal) + " ℃",
                               tolerance->pieces.empty() ? std::string()
                                                         : RangeText(tolerance->pieces.front().from,
                                                                     tolerance->pieces.back().to))};
        if (record.reduction == Reduction::kJjg229 && p.nominal != 0.0 && p.nominal != 100.0)
            return {std::nullopt, PointError(i, "the reduction jjg229 holds at 0 and 100 ℃ only",
                                             "jjg229 换算只用于 0 ℃ 和 100 ℃", "0, 100 ℃")};

        Mean s = MeanOf(p.standard);
        Mean x = MeanOf(p.sensor);
        // A thermocouple's junction at tj: the readings are E(t) - E(tj); the functions take E(t).
        if (record.junction == Junction::kMeasured && IsThermocouple(record.type)) {
            const long double tj = static_cast<long double>(record.junction_celsius);
            x.mean += Ld(StandardValue(record.type, tj));
            if (standard.thermocouple && standard.nominal_type)
                s.mean += Ld(StandardValue(*standard.nominal_type, tj));
        }
        std::optional<RecordError> error;
        const std::optional<Actual> actual =
            ActualTemperature(record, standard, p.nominal, s.mean, i, error);
        if (!actual) return {std::nullopt, error};
        if (actual->celsius < standard.lowest || actual->celsius > standard.highest)
            return {std::nullopt,
                    PointError(i, "the bath's temperature lies outside the standard's range",
                               "槽温超出标准器的有效范围",
                               RangeText(standard.lowest, standard.highest))};

        PointResult r;
        r.nominal = p.nominal;
        r.standard_mean = s.mean;
        r.sensor_mean = x.mean;
        r.standard_places = s.places;
        r.sensor_places = x.places;
        r.actual = actual->celsius;
        const long double tn = static_cast<long double>(p.nominal);
        r.sensor_slope = Ld(StandardSlope(record.type, tn));
        r.nominal_signal = Ld(StandardValue(record.type, tn));
        // xn = x̄ - Sx(tn) (t - tn)
        r.reduced = x.mean - r.sensor_slope * (r.actual - p.nominal);
        r.deviation_signal = r.reduced - r.nominal_signal;
        r.deviation = r.deviation_signal / r.sensor_slope;
        r.correction = -r.deviation;
        r.tolerance = *tol;
        r.budget = Budget(record, standard, s, x, actual->slope, r.sensor_slope);
        Combine(r, record.inputs.welch);
        // Guarded acceptance: inside only within the tolerance less the guard band w = U.
        const double limit =
            record.rule == DecisionRule::kGuarded ? r.tolerance - r.expanded : r.tolerance;
        r.pass = std::fabs(r.deviation) <= limit;
        r.wide = r.expanded > r.tolerance / 3.0;
        result.pass = result.pass && r.pass;
        result.points.push_back(std::move(r));
    }
    return {std::move(result), std::nullopt};
}

}  // namespace fendu::table
