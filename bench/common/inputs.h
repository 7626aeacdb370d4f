// The realistic inputs the benchmarks draw from: per sensor type, the span of values a user types
// into each box and that the type accepts (from the catalogues), and a uniform draw from such a
// span.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "fendu/boxes.h"
#include "fendu/catalogue.h"

namespace fendu::bench {

struct Span {
    double lo;
    double hi;
};

// Temperatures that pass the range check, per thermocouple type in catalogue order (a draw of
// whole degrees keeps to the whole degrees inside).
inline constexpr std::array<Span, 8> kTcDegrees = [] {
    std::array<Span, 8> spans{};
    for (std::size_t i = 0; i < spans.size(); ++i)
        spans[i] = {kTcTypeInfo[i].temperature.lowest, kTcTypeInfo[i].temperature.highest};
    return spans;
}();

// Accepted EMF in millivolts; for B from 0.001 mV, where conversion starts.
inline constexpr std::array<Span, 8> kTcMillivolts = [] {
    std::array<Span, 8> spans{};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Range emf = kTcTypeInfo[i].signal;
        spans[i] = {kTcTypes[i] == TcType::B ? 0.001 : emf.lowest, emf.highest};
    }
    return spans;
}();

// Temperatures in degrees Celsius, per resistance-thermometer type in catalogue order.
inline constexpr std::array<Span, 11> kRtdCelsius = [] {
    std::array<Span, 11> spans{};
    for (std::size_t i = 0; i < spans.size(); ++i)
        spans[i] = {kRtdTypeInfo[i].temperature.lowest, kRtdTypeInfo[i].temperature.highest};
    return spans;
}();

// Resistances a sensor of the type actually shows: from the resistance at its lowest temperature
// (as the core shows it) to the top of the accepted range; the gap below the first segment is left
// out, no sensor reads there.
inline const std::array<Span, 11> kRtdOhms = [] {
    std::array<Span, 11> spans{};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const TypeInfo& info = kRtdTypeInfo[i];
        char lowest[32];
        const auto end = std::to_chars(lowest, lowest + sizeof lowest, info.temperature.lowest).ptr;
        const std::string shown =
            CelsiusToOhms(kRtdTypes[i], std::string(lowest, end)).writes.front().text;
        double ohms = 0.0;
        std::from_chars(shown.data(), shown.data() + shown.size(), ohms);
        spans[i] = {ohms, info.signal.highest};
    }
    return spans;
}();

// A uniformly drawn multiple of 1/per_unit inside the span.
inline double Draw(std::mt19937_64& rng, Span s, double per_unit) {
    const auto lo = static_cast<std::int64_t>(std::ceil(s.lo * per_unit));
    const auto hi = static_cast<std::int64_t>(std::floor(s.hi * per_unit));
    std::uniform_int_distribution<std::int64_t> pick(lo, hi);
    return static_cast<double>(pick(rng)) / per_unit;
}

}  // namespace fendu::bench
