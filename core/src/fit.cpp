#include "fendu/fit.h"

#include <algorithm>
#include <cmath>

#include "own_functions.h"

namespace fendu {
namespace {

using dd::DD;
using dd::Make;

// The least-squares solution of rows · p = rhs (exact when square): columns scaled by their
// largest entry, the normal equations solved by Gaussian elimination with partial pivoting, all
// in double-double. None when a column is zero or a pivot vanishes.
std::optional<std::vector<DD>> LeastSquares(const std::vector<std::vector<DD>>& rows,
                                            const std::vector<DD>& rhs, std::size_t n) {
    std::vector<double> scale(n, 0.0);
    for (const auto& row : rows)
        for (std::size_t j = 0; j < n; ++j) scale[j] = std::max(scale[j], std::fabs(row[j].hi));
    for (double s : scale)
        if (!(s > 0.0)) return std::nullopt;
    std::vector<std::vector<DD>> m(n, std::vector<DD>(n + 1, Make(0.0)));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t i = 0; i < n; ++i) {
            const DD xi = rows[r][i] / scale[i];
            for (std::size_t j = 0; j < n; ++j) m[i][j] = m[i][j] + xi * (rows[r][j] / scale[j]);
            m[i][n] = m[i][n] + xi * rhs[r];
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (dd::Abs(m[i][k]) > dd::Abs(m[pivot][k])) pivot = i;
        if (!(dd::Abs(m[pivot][k]) > Make(1e-24))) return std::nullopt;
        std::swap(m[k], m[pivot]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const DD f = m[i][k] / m[k][k];
            for (std::size_t j = k; j <= n; ++j) m[i][j] = m[i][j] - f * m[k][j];
        }
    }
    std::vector<DD> p(n, Make(0.0));
    for (std::size_t k = n; k-- > 0;) {
        DD sum = m[k][n];
        for (std::size_t j = k + 1; j < n; ++j) sum = sum - m[k][j] * p[j];
        p[k] = sum / m[k][k];
    }
    for (std::size_t j = 0; j < n; ++j) p[j] = p[j] / scale[j];
    return p;
}

std::size_t DistinctTemperatures(std::span<const CalibrationPoint> points, bool skip_tpw) {
    std::vector<double> ts;
    for (const auto& p : points)
        if (!(skip_tpw && p.celsius == 0.01)) ts.push_back(p.celsius);
    std::sort(ts.begin(), ts.end());
    return static_cast<std::size_t>(std::unique(ts.begin(), ts.end()) - ts.begin());
}

FitError TooFew(std::size_t needed) { return {FitRefusal::kTooFewPoints, needed, 0, 0.0, 0.0}; }

std::optional<FitError> OutsideOf(std::span<const CalibrationPoint> points, double lowest,
                                  double highest) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double t = points[i].celsius;
        if (!(t >= lowest && t <= highest))
            return FitError{FitRefusal::kOutsideRange, 0, i, lowest, highest};
    }
    return std::nullopt;
}

std::optional<FitError> NotPositive(std::span<const CalibrationPoint> points) {
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!(points[i].signal > 0.0) || !std::isfinite(points[i].signal))
            return FitError{FitRefusal::kNotPositive, 0, i, 0.0, 0.0};
    return std::nullopt;
}

Residual MakeResidual(const CalibrationPoint& p, DD fitted, double slope) {
    const DD misfit = Make(p.signal) - fitted;
    return {p.celsius, p.signal, dd::ToDouble(fitted), dd::ToDouble(misfit),
            dd::ToDouble(misfit / slope)};
}

}  // namespace

Fitted<CvdFit> FitCvd(std::span<const CalibrationPoint> points) {
    if (auto e = OutsideOf(points, -200.0, 850.0)) return *e;
    if (auto e = NotPositive(points)) return *e;
    const bool with_c = std::any_of(points.begin(), points.end(),
                                    [](const CalibrationPoint& p) { return p.celsius < 0.0; });
    const std::size_t n = with_c ? 4 : 3;
    if (points.size() > 10) return FitError{FitRefusal::kTooManyPoints, 10, 0, 0.0, 0.0};
    if (DistinctTemperatures(points, false) < n) return TooFew(n);
    // R = R0 + (R0 A) t + (R0 B) t² + (R0 C) (t - 100) t³, the last below 0 ℃ only.
    std::vector<std::vector<DD>> rows;
    std::vector<DD> rhs;
    for (const auto& p : points) {
        const DD t = Make(p.celsius);
        std::vector<DD> row = {Make(1.0), t, t * t};
        if (with_c) row.push_back(p.celsius < 0.0 ? (t - 100.0) * t * t * t : Make(0.0));
        rows.push_back(row);
        rhs.push_back(Make(p.signal));
    }
    const auto solution = LeastSquares(rows, rhs, n);
    if (!solution) return FitError{};
    const std::vector<DD>& s = *solution;
    CvdFit fit;
    fit.cvd.r0 = dd::ToDouble(s[0]);
    fit.cvd.a = dd::ToDouble(s[1] / s[0]);
    fit.cvd.b = dd::ToDouble(s[2] / s[0]);
    fit.cvd.c = with_c ? dd::ToDouble(s[3] / s[0]) : 0.0;
    fit.with_c = with_c;
    fit.exact = points.size() == n;
    for (const auto& p : points) {
        const DD fitted = own::CvdResistance(fit.cvd, Make(p.celsius));
        fit.residuals.push_back(MakeResidual(p, fitted, CvdSlope(fit.cvd, p.celsius)));
    }
    return fit;
}

Fitted<SprtFit> FitSprt(double rtp, its90::Subrange subrange,
                        std::span<const CalibrationPoint> points) {
    const its90::SubrangeInfo& info = its90::SubrangeData(subrange);
    if (!(rtp > 0.0) || !std::isfinite(rtp))
        return FitError{FitRefusal::kNotPositive, 0, points.size(), 0.0, 0.0};
    if (auto e = OutsideOf(points, info.lowest, info.highest)) return *e;
    if (auto e = NotPositive(points)) return *e;
    const bool has_d = subrange == its90::Subrange::k3_3_2;
    const auto n = static_cast<std::size_t>(has_d ? 3 : info.count);
    constexpr double kAluminium = 660.323;

    std::vector<CalibrationPoint> low;
    std::vector<CalibrationPoint> high;
    for (const auto& p : points) (has_d && p.celsius > kAluminium ? high : low).push_back(p);
    if (DistinctTemperatures(low, true) < n) return TooFew(n + (has_d ? 1 : 0));
    if (has_d && high.empty())
        return FitError{FitRefusal::kMissingPoint, 0, 0, kAluminium, info.highest};

    // W - Wr(t90) = Σ coefficient · f(W), with f of ITS-90 3.3 (Table 5).
    const auto basis = [subrange](DD w, std::size_t j) {
        const DD u = w - 1.0;
        if (subrange == its90::Subrange::k3_3_1_3) return j == 0 ? u : u * dd::Log(w);
        return dd::Power(u, static_cast<int>(j) + 1);
    };
    std::vector<std::vector<DD>> rows;
    std::vector<DD> rhs;
    for (const auto& p : low) {
        const DD w = Make(p.signal) / rtp;
        std::vector<DD> row;
        for (std::size_t j = 0; j < n; ++j) row.push_back(basis(w, j));
        rows.push_back(row);
        rhs.push_back(w - *own::WrIn(subrange, Make(p.celsius)));
    }
    const auto solution = LeastSquares(rows, rhs, n);
    if (!solution) return FitError{};
    SprtFit fit;
    fit.sprt.rtp = rtp;
    fit.sprt.deviation.subrange = subrange;
    for (std::size_t j = 0; j < n; ++j) fit.sprt.deviation.c[j] = dd::ToDouble((*solution)[j]);
    if (has_d) {
        // d from the points above 660.323 ℃, a6, b6, c6 kept: W - Wr - (a, b, c terms) =
        // d [W - W(660.323 ℃)]².
        const DD w_al = *own::SprtResistance(fit.sprt, Make(kAluminium)) / rtp;
        std::vector<std::vector<DD>> d_rows;
        std::vector<DD> d_rhs;
        for (const auto& p : high) {
            const DD w = Make(p.signal) / rtp;
            const DD e = w - w_al;
            d_rows.push_back({e * e});
            d_rhs.push_back(w - *own::WrIn(subrange, Make(p.celsius)) -
                            own::DeltaW(fit.sprt.deviation, w));
        }
        const auto d = LeastSquares(d_rows, d_rhs, 1);
        if (!d) return FitError{};
        fit.sprt.deviation.c[3] = dd::ToDouble((*d)[0]);
    }
    fit.exact = DistinctTemperatures(points, true) == n + (has_d ? 1 : 0) &&
                points.size() == n + (has_d ? 1 : 0);
    for (const auto& p : points) {
        const DD fitted = *own::SprtResistance(fit.sprt, Make(p.celsius));
        fit.residuals.push_back(
            MakeResidual(p, fitted, *its90::ResistanceSlope(fit.sprt, p.celsius)));
    }
    return fit;
}

Fitted<TcFit> FitThermocouple(TcType type, std::span<const CalibrationPoint> points,
                              DeviationForm form, int degree, bool through_zero) {
    const Range& range = TypeData(type).temperature;
    if (form == DeviationForm::kPolynomial && (degree < 1 || degree > 4))
        return FitError{FitRefusal::kBadDegree, 0, 0, 1.0, 4.0};
    if (auto e = OutsideOf(points, range.lowest, range.highest)) return *e;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!std::isfinite(points[i].signal))
            return FitError{FitRefusal::kNotPositive, 0, i, 0.0, 0.0};
    std::size_t needed = 0;
    if (form == DeviationForm::kLinear) {
        needed = through_zero ? 1 : 2;
    } else {
        needed = static_cast<std::size_t>(degree) + (through_zero ? 0 : 1);
    }
    if (DistinctTemperatures(points, false) < needed) return TooFew(needed);

    std::vector<CalibrationPoint> sorted(points.begin(), points.end());
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const CalibrationPoint& a, const CalibrationPoint& b) { return a.celsius < b.celsius; });
    TcFit fit;
    fit.thermocouple.type = type;
    TcDeviation& v = fit.thermocouple.deviation;
    v.form = form;
    v.degree = form == DeviationForm::kPolynomial ? degree : 1;
    v.through_zero = through_zero;
    for (const auto& p : sorted) {
        v.points.push_back({p.celsius, p.signal});
        v.deviations.push_back(dd::ToDouble(Make(p.signal) - own::ReferenceEmf(type, p.celsius)));
    }
    if (form == DeviationForm::kLinear) {
        for (std::size_t i = 1; i < sorted.size(); ++i)
            if (sorted[i].celsius == sorted[i - 1].celsius) return FitError{};
    } else {
        const std::size_t n = needed;
        const int first = through_zero ? 1 : 0;
        std::vector<std::vector<DD>> rows;
        std::vector<DD> rhs;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            std::vector<DD> row;
            for (std::size_t j = 0; j < n; ++j)
                row.push_back(dd::Power(Make(sorted[i].celsius), first + static_cast<int>(j)));
            rows.push_back(row);
            rhs.push_back(Make(v.deviations[i]));
        }
        const auto solution = LeastSquares(rows, rhs, n);
        if (!solution) return FitError{};
        for (const DD& c : *solution) v.coefficients.push_back(dd::ToDouble(c));
    }
    fit.exact = points.size() == needed;
    for (const auto& p : points) {
        const DD fitted = *own::OwnEmf(fit.thermocouple, Make(p.celsius));
        fit.residuals.push_back(MakeResidual(p, fitted, OwnEmfSlope(fit.thermocouple, p.celsius)));
    }
    return fit;
}

namespace {

void SpanOf(std::span<const Residual> residuals, bool with_zero, OwnSensor& sensor) {
    double lowest = with_zero ? 0.0 : residuals.empty() ? 0.0 : residuals[0].celsius;
    double highest = lowest;
    for (const Residual& r : residuals) {
        lowest = std::min(lowest, r.celsius);
        highest = std::max(highest, r.celsius);
    }
    sensor.lowest = lowest;
    sensor.highest = highest;
}

}  // namespace

OwnSensor FittedSensor(const CvdFit& fit, std::optional<Sensor> nominal) {
    OwnSensor sensor;
    sensor.kind = OwnKind::kIndustrialPlatinum;
    sensor.nominal = nominal;
    sensor.function = fit.cvd;
    SpanOf(fit.residuals, false, sensor);
    return sensor;
}

OwnSensor FittedSensor(const SprtFit& fit) {
    OwnSensor sensor;
    sensor.kind = OwnKind::kSprt;
    sensor.function = fit.sprt;
    const its90::SubrangeInfo& info = its90::SubrangeData(fit.sprt.deviation.subrange);
    sensor.lowest = info.lowest;
    sensor.highest = info.highest;
    return sensor;
}

OwnSensor FittedSensor(const TcFit& fit) {
    OwnSensor sensor;
    sensor.kind = OwnKind::kThermocouple;
    sensor.nominal = fit.thermocouple.type;
    sensor.function = fit.thermocouple;
    SpanOf(fit.residuals, fit.thermocouple.deviation.through_zero, sensor);
    return sensor;
}

}  // namespace fendu
