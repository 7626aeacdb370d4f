#include "fendu/thermocouple_own.h"

#include <cmath>
#include <cstddef>

#include "fendu/standard.h"
#include "own_functions.h"

namespace fendu {

using dd::DD;
using dd::Make;

namespace own {

DD ReferenceEmf(TcType type, double t) {
    // Rounded once to nanovolts; 10^9 nV is exact as a double, so the quotient is one division.
    const long double emf = StandardValue(type, static_cast<long double>(t));
    const long double nanovolts = std::roundl(emf * 1e9L);
    return Make(static_cast<double>(nanovolts)) / 1e9;
}

DD DeviationAt(const TcDeviation& v, double t) {
    if (v.form == DeviationForm::kPolynomial) {
        // Σ c[i] t^(i + through_zero), in rising powers.
        DD sum = Make(0.0);
        DD power = v.through_zero ? Make(t) : Make(1.0);
        for (double c : v.coefficients) {
            sum = sum + power * c;
            power = power * t;
        }
        return sum;
    }
    // The straight lines between neighbouring points, (0 ℃, 0) among them with through_zero.
    std::vector<double> ts;
    std::vector<double> ds;
    bool zero_placed = !v.through_zero;
    for (std::size_t i = 0; i < v.points.size(); ++i) {
        if (!zero_placed && v.points[i].celsius >= 0.0) {
            if (v.points[i].celsius > 0.0) {
                ts.push_back(0.0);
                ds.push_back(0.0);
            }
            zero_placed = true;
        }
        ts.push_back(v.points[i].celsius);
        ds.push_back(i < v.deviations.size() ? v.deviations[i] : 0.0);
    }
    if (!zero_placed) {
        ts.push_back(0.0);
        ds.push_back(0.0);
    }
    if (ts.empty()) return Make(0.0);
    if (ts.size() == 1) return Make(ds[0]);
    std::size_t k = 1;
    while (k + 1 < ts.size() && t > ts[k]) ++k;
    const DD fraction = (Make(t) - ts[k - 1]) / (Make(ts[k]) - ts[k - 1]);
    return Make(ds[k - 1]) + fraction * (Make(ds[k]) - ds[k - 1]);
}

std::optional<DD> OwnEmf(const OwnThermocouple& tc, DD t) {
    const double celsius = dd::ToDouble(t);
    return own::ReferenceEmf(tc.type, celsius) + DeviationAt(tc.deviation, celsius);
}

std::optional<DD> OwnTcCelsius(const OwnThermocouple& tc, DD emf, double lowest, double highest) {
    const auto f = [&tc](DD t, DD* slope) {
        const double celsius = dd::ToDouble(t);
        *slope = Make(OwnEmfSlope(tc, celsius));
        return *OwnEmf(tc, t);
    };
    return dd::SolveRising(f, Make(lowest), Make(highest), emf);
}

}  // namespace own

double ReferenceEmf(TcType type, double celsius) {
    return dd::ToDouble(own::ReferenceEmf(type, celsius));
}

double Deviation(const TcDeviation& deviation, double celsius) {
    return dd::ToDouble(own::DeviationAt(deviation, celsius));
}

std::optional<double> OwnEmf(const OwnThermocouple& tc, double celsius) {
    const auto e = own::OwnEmf(tc, Make(celsius));
    if (!e) return std::nullopt;
    return dd::ToDouble(*e);
}

double OwnEmfSlope(const OwnThermocouple& tc, double celsius) {
    // A central difference of 10^-3 ℃ of E itself: from the nanovolt reference and IEEE double
    // operations only, so that Newton's steps, and the t they end at, are the same everywhere.
    const DD h = Make(1e-3);
    const DD d =
        (*own::OwnEmf(tc, Make(celsius) + h) - *own::OwnEmf(tc, Make(celsius) - h)) / (h * 2.0);
    return dd::ToDouble(d);
}

std::optional<double> OwnTcCelsius(const OwnThermocouple& tc, double emf, double lowest,
                                   double highest) {
    const auto t = own::OwnTcCelsius(tc, Make(emf), lowest, highest);
    if (!t) return std::nullopt;
    return dd::ToDouble(*t);
}

}  // namespace fendu
