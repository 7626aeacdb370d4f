// One calibrated sensor: its own function (an industrial platinum thermometer's Callendar-Van
// Dusen coefficients, an SPRT's R(0.01 ℃) and ITS-90 deviation coefficients, or a thermocouple's
// deviations from its reference function) and what its certificate says of it.
//
// Signal(t) and Celsius(signal) give the function's value unrounded; OwnSignal and OwnCelsius the
// value of a table's cell, rounded once to nearest at 10^-places (an exact half away from zero).
// Both are computed in double-double arithmetic from IEEE double operations only (its90.h,
// cvd.h, thermocouple_own.h; no long double, no C library exp or log), and the rounding compares
// that double-double with the half-way point, so the digits are the same on x86-64 and on wasm32.
// A value within 1e-14 of its size of a half is rounded as that half (away from zero): the
// coefficients are decimals held as doubles, and an exact half of the decimal function (a Pt100's
// 138.5055 Ω at 100 ℃, to 0.001 Ω) arrives that close to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "fendu/catalogue.h"
#include "fendu/cvd.h"
#include "fendu/fixed_point.h"
#include "fendu/its90.h"
#include "fendu/thermocouple_own.h"

namespace fendu {

enum class OwnKind { kIndustrialPlatinum, kSprt, kThermocouple };

// What the certificate states besides the coefficients; texts as written there, empty when not
// given.
struct Certificate {
    std::string serial;
    std::string maker;
    std::string number;
    std::string date;                   // as written, e.g. "2026-11-03"
    double expanded_uncertainty = 0.0;  // ℃; 0 when not given
    double coverage_factor = 2.0;       // k
};

struct OwnSensor {
    OwnKind kind = OwnKind::kIndustrialPlatinum;
    // The nominal catalogue type: Pt100, Pt1000 .. for a platinum thermometer (none when it has
    // none of them), the letter for a thermocouple; none for an SPRT.
    std::optional<Sensor> nominal;
    Certificate certificate;
    double lowest = -200.0;  // the validity range, ℃, both ends included
    double highest = 850.0;
    std::variant<Cvd, its90::Sprt, OwnThermocouple> function;
};

// The signal's unit as a table heads it: "Ω" or "mV".
std::string_view OwnUnit(const OwnSensor& sensor);

// The signal at t ℃ (ohms, or mV against a junction at 0 ℃); none outside the validity range.
std::optional<double> Signal(const OwnSensor& sensor, double celsius);
// The t in the validity range whose signal this is; none where no t there gives it.
std::optional<double> Celsius(const OwnSensor& sensor, double signal);
// d signal / dt per ℃ at t; none outside the validity range.
std::optional<double> Slope(const OwnSensor& sensor, double celsius);

// The signal at an exact decimal temperature, in units of 10^-places (places 0 .. 6), rounded
// once to nearest, ties away from zero; none outside the validity range.
std::optional<std::int64_t> OwnSignal(const OwnSensor& sensor, FixedPoint celsius, int places);
// The temperature for an exact decimal signal, in units of 10^-places ℃ (places 0 .. 4), rounded
// the same way; none where Celsius gives none.
std::optional<std::int64_t> OwnCelsius(const OwnSensor& sensor, FixedPoint signal, int places);

}  // namespace fendu
