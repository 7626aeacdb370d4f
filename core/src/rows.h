// One row of a conversion table and how it is evaluated. Private to the core: the public headers
// answer per entry box (fendu/boxes.h).
//
// A row is one piece of a converter's piecewise polynomial: an interval of the input whose bounds
// each carry their own inclusivity (the first or last row of a type may test one side only, the
// type's range check bounding the other), and the coefficients c0, c1, ... of a polynomial in the
// input itself (no offset, no scaling). Every coefficient is written as the shortest decimal that
// reproduces its double; rows are never merged, rescaled or rewritten.
//
// The rows of a type are tested one after another, each on its own: at a bound that two
// neighbours share, both match, in table order.
#pragma once

#include <array>
#include <span>

#include "fendu/catalogue.h"

namespace fendu {

// One side of a row's interval: absent (the side is not tested), closed (the bound belongs to the
// row) or open (it does not).
struct Bound {
    double value = 0.0;
    bool present = false;
    bool inclusive = false;

    static constexpr Bound Closed(double v) { return {v, true, true}; }
    static constexpr Bound Open(double v) { return {v, true, false}; }
    static constexpr Bound None() { return {}; }

    // Whether x lies on the row's side of this bound when it is the lower or upper one.
    constexpr bool AdmitsFromAbove(double x) const {
        return !present || (inclusive ? x >= value : x > value);
    }
    constexpr bool AdmitsFromBelow(double x) const {
        return !present || (inclusive ? x <= value : x < value);
    }
};

enum class Unit { kCelsius, kMillivolts, kMicrovolts, kOhms };

// The evaluation orders, every product and sum rounded to double (no fused multiply-add):
enum class Order {
    // Temperature to EMF: term k = ck*x, then times x once for each further power;
    // s = c0 + term 1, s += term 2, ... up to the row's degree.
    kAscendingPowers,
    // EMF to temperature: s = c1*x + c0; s += (c2*x)*x; s += ((c3*x)*x)*x.
    kEmfCubic,
    // Both resistance-thermometer directions: p = (x*c2)*x; q = x*c1 + c0; s = p + q;
    // r = ((x*c3)*x)*x; y = s + r.
    kRtdCubic,
};

// How a row is evaluated: from which unit into which, in which order, up to which power.
struct Form {
    Unit input;
    Unit output;
    Order order;
    int degree;  // the highest power evaluated, zero terms included
};

// Temperature (whole degrees Celsius) to EMF: a cubic in t, in millivolts; the rows of type S carry
// terms up to t^6 (only S1 has non-zero ones there), S1 and S2 in microvolts, floored to whole
// microvolts before they become millivolts.
inline constexpr Form kCelsiusToMillivolts{Unit::kCelsius, Unit::kMillivolts,
                                           Order::kAscendingPowers, 3};
inline constexpr Form kTypeSToMillivolts{Unit::kCelsius, Unit::kMillivolts, Order::kAscendingPowers,
                                         6};
inline constexpr Form kTypeSToMicrovolts{Unit::kCelsius, Unit::kMicrovolts, Order::kAscendingPowers,
                                         6};
// EMF in millivolts to degrees Celsius: a cubic in E.
inline constexpr Form kMillivoltsToCelsius{Unit::kMillivolts, Unit::kCelsius, Order::kEmfCubic, 3};
// Degrees Celsius to ohms and back: cubics in t and in R.
inline constexpr Form kCelsiusToOhms{Unit::kCelsius, Unit::kOhms, Order::kRtdCubic, 3};
inline constexpr Form kOhmsToCelsius{Unit::kOhms, Unit::kCelsius, Order::kRtdCubic, 3};

enum class Rule {
    kPolynomial,
    kPolynomialPlusTenth,  // 0.1 added as a separate last step (S segment 2 of EMF to temperature)
    // No coefficients of its own: the temperature at which the type's forward rows reach the
    // input (the first reverse row of B, N, E and T, and BA1 from 63.986 ohms).
    kInverseOfForward,
};

struct Inverse;

struct Row {
    int number;  // S1 is 1, S2 is 2, ...
    Bound lower;
    Bound upper;
    std::array<double, 7> c;  // c0 .. c6; 0 beyond the form's degree
    Form form;
    Rule rule = Rule::kPolynomial;
    const Inverse* inverse = nullptr;  // kInverseOfForward: what the row inverts
};

// What a row of kInverseOfForward inverts: its type's forward rows, whose root it searches over
// the temperatures of `search` and clamps to the type's accepted temperatures.
struct Inverse {
    std::span<const Row> forward;
    Range search;
    Range accepted;
};

// Whether the row's interval holds x.
constexpr bool Holds(const Row& row, double x) {
    return row.lower.AdmitsFromAbove(x) && row.upper.AdmitsFromBelow(x);
}

// The row's value before any cut, in its output unit: its polynomial evaluated in its order, then
// its rule. A row of kInverseOfForward gives instead InverseOfForward() of ForwardOfRows() over its
// search span, within the accepted temperatures.
double Evaluate(const Row& row, double x);

// A type's forward conversion, uncut, as its inverse searches it: the value of ForwardRowAt(), the
// last of its rows that holds t (the one the partner box keeps where two do), and below or above
// the rows (or in B's gap below 50 degrees) the nearer outer row, extended.
double ForwardOfRows(std::span<const Row> rows, double t);
const Row& ForwardRowAt(std::span<const Row> rows, double t);

// A value cut as the partner box shows it: degrees Celsius to hundredths, millivolts and ohms to
// thousandths, microvolts floored to whole microvolts and then taken as millivolts.
double Cut(const Row& row, double value);

}  // namespace fendu
