// The standard functions' rounding, with a count of the decisions settled exactly, for the tests
// that the exact path is taken and right. Private to the core.
#pragma once

#include <cstdint>
#include <optional>

#include "fendu/catalogue.h"
#include "fendu/fixed_point.h"

namespace fendu::standard {

// As StandardSignal and StandardCelsius (fendu/standard.h); each adds to *settled the number of
// comparisons with a rounding boundary that the double value left open and the exact arithmetic
// settled.
std::optional<std::int64_t> Signal(const Sensor& type, FixedPoint celsius, FixedPoint ref,
                                   int places, int* settled);
std::optional<std::int64_t> Celsius(const Sensor& type, FixedPoint signal, FixedPoint ref,
                                    int places, int* settled);
// As StandardSignalThousandths and StandardCelsiusHundredths.
std::optional<std::int64_t> SignalThousandths(const Sensor& type, std::int64_t celsius_hundredths,
                                              std::int64_t ref_hundredths, int* settled);
std::optional<std::int64_t> CelsiusHundredths(const Sensor& type, std::int64_t signal_thousandths,
                                              std::int64_t ref_hundredths, int* settled);

// The sign of E(t) - E(ref) - c (R(t) - c for a resistance thermometer, ref ignored), t and ref in
// thousandths of a degree and c = c_mantissa * 10^c_exponent in the unit, decided exactly; the
// double filter is skipped. For the tests: 0 for a type without a standard function.
int ExactSign(const Sensor& type, std::int64_t t_thousandths, std::int64_t ref_thousandths,
              std::int64_t c_mantissa, int c_exponent);
// The same with t and ref in ten-thousandths of a degree.
int ExactSignAt(const Sensor& type, std::int64_t t_ten_thousandths,
                std::int64_t ref_ten_thousandths, std::int64_t c_mantissa, int c_exponent);

// The reverse's guess of the root before the rounding proves it (degrees): for the tests that
// Newton's steps, bracketed, land beside the answer everywhere, K's flat end included. None where
// Celsius gives none for the range or the entries.
std::optional<double> ReverseGuess(const Sensor& type, FixedPoint signal, FixedPoint ref);

}  // namespace fendu::standard
