#include "fendu/sensor.h"

#include <cmath>

#include "own_functions.h"

namespace fendu {
namespace {

using dd::DD;
using dd::Make;

// Compared as the double nearest t, as the range's ends are held: 419.527 ℃ typed as a decimal
// is the end 419.527 of a range.
bool InRange(const OwnSensor& s, DD t) {
    const double x = dd::ToDouble(t);
    return x >= s.lowest && x <= s.highest;
}

// A value only when finite: coefficients far from any real sensor's can take Newton's method
// nowhere.
std::optional<DD> Finite(std::optional<DD> v) {
    if (!v || !std::isfinite(v->hi) || !std::isfinite(v->lo)) return std::nullopt;
    return v;
}

std::optional<DD> SignalOf(const OwnSensor& s, DD t) {
    if (const auto* cvd = std::get_if<Cvd>(&s.function)) return own::CvdResistance(*cvd, t);
    if (const auto* sprt = std::get_if<its90::Sprt>(&s.function))
        return own::SprtResistance(*sprt, t);
    return own::OwnEmf(std::get<OwnThermocouple>(s.function), t);
}

std::optional<DD> SignalAt(const OwnSensor& s, DD t) {
    if (!InRange(s, t)) return std::nullopt;
    return Finite(SignalOf(s, t));
}

// The t in the validity range, or within `margin` ℃ beyond its ends, for a signal.
std::optional<DD> CelsiusOf(const OwnSensor& s, DD signal, double margin) {
    std::optional<DD> t;
    if (const auto* cvd = std::get_if<Cvd>(&s.function)) {
        t = own::CvdCelsius(*cvd, signal, s.lowest - margin, s.highest + margin);
    } else if (const auto* sprt = std::get_if<its90::Sprt>(&s.function)) {
        t = own::SprtCelsius(*sprt, signal, margin);
    } else {
        t = own::OwnTcCelsius(std::get<OwnThermocouple>(s.function), signal, s.lowest - margin,
                              s.highest + margin);
    }
    t = Finite(t);
    if (!t || *t < Make(s.lowest - margin) || *t > Make(s.highest + margin)) return std::nullopt;
    return t;
}

std::optional<std::int64_t> Rounded(std::optional<DD> value, int places) {
    if (!value) return std::nullopt;
    std::int64_t n = 0;
    const DD scaled = *value * dd::TenTo(places);
    if (!dd::RoundToWhole(scaled, n, std::fabs(scaled.hi) * 1e-14)) return std::nullopt;
    return n;
}

bool ValidDecimal(FixedPoint x) {
    return x.places >= 0 && x.places <= 15 && x.units > -(std::int64_t{1} << 53) &&
           x.units < (std::int64_t{1} << 53);
}

}  // namespace

std::string_view OwnUnit(const OwnSensor& sensor) {
    return sensor.kind == OwnKind::kThermocouple ? "mV" : "Ω";
}

std::optional<double> Signal(const OwnSensor& sensor, double celsius) {
    const auto v = SignalAt(sensor, Make(celsius));
    if (!v) return std::nullopt;
    return dd::ToDouble(*v);
}

std::optional<double> Celsius(const OwnSensor& sensor, double signal) {
    // A solution's own rounding may take it beyond an end by far less than 1e-9 ℃.
    const auto t = CelsiusOf(sensor, Make(signal), 1e-9);
    if (!t) return std::nullopt;
    return dd::ToDouble(*t);
}

std::optional<double> Slope(const OwnSensor& sensor, double celsius) {
    if (!InRange(sensor, Make(celsius))) return std::nullopt;
    std::optional<double> slope;
    if (const auto* cvd = std::get_if<Cvd>(&sensor.function)) {
        slope = CvdSlope(*cvd, celsius);
    } else if (const auto* sprt = std::get_if<its90::Sprt>(&sensor.function)) {
        slope = its90::ResistanceSlope(*sprt, celsius);
    } else {
        slope = OwnEmfSlope(std::get<OwnThermocouple>(sensor.function), celsius);
    }
    if (!slope || !std::isfinite(*slope)) return std::nullopt;
    return slope;
}

std::optional<std::int64_t> OwnSignal(const OwnSensor& sensor, FixedPoint celsius, int places) {
    if (!ValidDecimal(celsius) || places < 0 || places > 6) return std::nullopt;
    return Rounded(SignalAt(sensor, dd::FromDecimal(celsius.units, celsius.places)), places);
}

std::optional<std::int64_t> OwnCelsius(const OwnSensor& sensor, FixedPoint signal, int places) {
    if (!ValidDecimal(signal) || places < 0 || places > 4) return std::nullopt;
    // A reading at an end of the range, itself rounded, may solve a little beyond it: what counts
    // is whether the rounded temperature lies in the range.
    const double half = 0.5 / dd::TenTo(places);
    const auto n =
        Rounded(CelsiusOf(sensor, dd::FromDecimal(signal.units, signal.places), half), places);
    if (!n) return std::nullopt;
    // Compared as the double nearest the decimal, as the range's ends are held.
    const double t = dd::ToDouble(dd::FromDecimal(*n, places));
    if (t < sensor.lowest || t > sensor.highest) return std::nullopt;
    return n;
}

}  // namespace fendu
