// The standards' reference functions, a second family of conversions beside the booklet's tables
// (fendu/boxes.h), which they leave as they are: the thermocouples' EMF functions of
// IEC 60584-1:2013 (the ITS-90 functions, K with its exponential term) and the platinum
// resistance thermometers' Callendar-Van Dusen function of IEC 60751:2008, scaled by R0.
//
// The rounded conversions give the digits of the standards' printed tables: rounded to nearest at
// 0.001 mV, 0.001 ohm and 0.01 degree (or the finer places an entry asks), an exact half away from
// zero, never cut. Every rounded digit is right. The function is evaluated in double with a
// rigorous bound on its error; only when the value lies within that bound of a rounding boundary
// is it settled exactly, in integers (the coefficients and the argument are decimals, so a
// polynomial's value is an exact fraction; K's exponential term is enclosed in an interval as
// narrow as needed). The answer is therefore the same on every platform, whatever its long double:
// only the rounded result leaves these functions, and it does not depend on the filter.
//
// Reverse conversions solve the forward function, so that both directions are one function. Each
// type's function increases over its range, except B's, which falls to its lowest at 21.02 degrees
// first: B's reverse answers only where its EMF rises, from 21.03 degrees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fendu/catalogue.h"
#include "fendu/fixed_point.h"

namespace fendu {

// One type's reference function of its standard.
struct StandardFunction {
    std::string_view edition;  // "IEC 60584-1:2013" or "IEC 60751:2008"
    Range temperature;         // degrees Celsius over which it is defined here (both ends accepted)
    Range signal;              // mV or ohms the reverse accepts (for B: from where its EMF rises)
    double reverse_from = 0;   // the lowest temperature the reverse gives (21.03 for B)
};

// The type's standard function; none for a type that has none here.
std::optional<StandardFunction> FindStandard(const Sensor& type);
// Why a type has none (English, one sentence, no trailing period), e.g. for Cu50; empty when it has
// one.
std::string_view NoStandardReason(const Sensor& type);
// Chinese form of the same sentence.
std::string_view NoStandardReasonZh(const Sensor& type);

// E(t) in mV or R(t) in ohms, unrounded, and its slope d/dt per degree (for tolerances in the unit
// and deviations in degrees). Outside the range: the function's formula extended (callers check the
// range). A type without a standard function gives 0.
long double StandardValue(const Sensor& type, long double celsius);
long double StandardSlope(const Sensor& type, long double celsius);

// E(t) - E(ref) (thermocouples) or R(t) (resistance thermometers; ref must be 0) at
// t = celsius_hundredths / 100 and ref = ref_hundredths / 100, in thousandths of a mV or ohm,
// rounded to nearest (ties away from zero), the rounded digit guaranteed right. None when t or ref
// is outside the range, or the type has no standard function.
std::optional<std::int64_t> StandardSignalThousandths(const Sensor& type,
                                                      std::int64_t celsius_hundredths,
                                                      std::int64_t ref_hundredths = 0);
// The t where E(t) = e + E(ref), e = signal_thousandths / 1000 (or R(t) = r), in hundredths of a
// degree, rounded to nearest (ties away from zero), the digit guaranteed right. None where no t in
// the range solves it (including B below where its EMF rises), when ref is outside the range, or
// the type has no standard function.
std::optional<std::int64_t> StandardCelsiusHundredths(const Sensor& type,
                                                      std::int64_t signal_thousandths,
                                                      std::int64_t ref_hundredths = 0);

// The same at any places an entry and a printed table need: t and ref as exact decimals (up to
// 0.0001 degree; zeros beyond are fine), the result rounded once to nearest at 10^-places (ties
// away from zero), the rounded digit guaranteed right, in units of 10^-places: places 3 or 4. None
// as above, for finer entries and for other places.
std::optional<std::int64_t> StandardSignal(const Sensor& type, FixedPoint celsius, FixedPoint ref,
                                           int places);
// The t where E(t) = e + E(ref) (or R(t) = r) for an exact decimal signal (up to 0.000001 mV or
// ohm) and junction (up to 0.0001 degree), rounded once to 10^-places degree (places 2 or 3).
std::optional<std::int64_t> StandardCelsius(const Sensor& type, FixedPoint signal, FixedPoint ref,
                                            int places);

// A whole number of thousandths or hundredths as decimal text with exactly that many places: "-"
// before a negative value, at least one digit before the point, no sign on zero. 4096 thousandths
// give "4.096", -5 give "-0.005"; 2500 hundredths give "25.00".
std::string ThousandthsText(std::int64_t thousandths);
std::string HundredthsText(std::int64_t hundredths);

}  // namespace fendu
