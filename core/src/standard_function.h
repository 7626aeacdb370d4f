// One standard function as the core holds it (standard_build.cpp builds them from
// standard_data.h), its exact sign (standard_exact.cpp), and the one rounding rule both
// directions share. Private to the core.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "fendu/catalogue.h"

namespace fendu::standard {

// Temperatures inside these functions are whole numbers of ten-thousandths of a degree: the
// finest an entry has, and fine enough for every rounding boundary of a result at 0.001 degree.
inline constexpr int kCelsiusPlaces = 4;
inline constexpr std::int64_t kCelsiusUnit = 10000;

// mantissa * 10^exponent
struct Decimal {
    std::int64_t mantissa = 0;
    int exponent = 0;
};

// The decimal a coefficient's text denotes, "0.540313308631e-02" or "-4.183e-12", with its trailing
// zeros dropped from the mantissa. The texts are the core's own; at most 18 digits each.
constexpr Decimal ParseDecimal(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    for (bool after_point = false; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            after_point = true;
            continue;
        }
        d.mantissa = d.mantissa * 10 + (text[i] - '0');
        if (after_point) --d.exponent;
    }
    if (i < text.size()) {
        ++i;
        const bool exponent_negative = text[i] == '-';
        if (text[i] == '-' || text[i] == '+') ++i;
        int exponent = 0;
        for (; i < text.size(); ++i) exponent = exponent * 10 + (text[i] - '0');
        d.exponent += exponent_negative ? -exponent : exponent;
    }
    if (negative) d.mantissa = -d.mantissa;
    if (d.mantissa == 0) return {};
    while (d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        ++d.exponent;
    }
    return d;
}

static_assert(ParseDecimal("0.540313308631e-02").mantissa == 540313308631);
static_assert(ParseDecimal("0.540313308631e-02").exponent == -14);
static_assert(ParseDecimal("-0.118343200000e-03").mantissa == -1183432);
static_assert(ParseDecimal("-0.118343200000e-03").exponent == -10);

// A coefficient exactly, and as the nearest long double and double (give or take a few units in
// their last places; the error bounds allow 64 units of a double for it).
struct Coefficient {
    Decimal exact;
    long double wide = 0;
    double value = 0;
};

__extension__ using Int128 = __int128;

// One range of a function: sum c[i] t^i, t in degrees Celsius; for K above 0 degrees plus
// a0 exp(a1 (t - a2)^2), a1 negative.
struct Piece {
    std::int64_t to = 0;         // the last temperature it serves, in ten-thousandths of a degree
    std::vector<Coefficient> c;  // lowest power first
    std::vector<double> values;  // c's values, side by side for Horner's rule in double
    bool exponential = false;
    Coefficient a0, a1, a2;
    double bound = 0;  // |the double evaluation - the exact value| <= bound over the whole piece
    // With E(ref) = 0: y = fl(E 10^places) nearer than within[places - 3] to an integer n decides
    // the rounding for n (places 3 and 4; standard.cpp's Bound and SignalAt). Negative: never.
    std::array<double, 2> within{};
    // For the exact sign where 128 bits hold it (PrepareExact): the polynomial at t = x / 10^4
    // times 10^scale (the function's) is sum whole[i] x^i, and for |x| <= reach every partial
    // sum and product of Horner's rule over these integers stays under 2^120. Empty where they
    // would not (the thermocouples' scales are beyond 10^38) and for an exponential piece.
    std::vector<Int128> whole;
    std::int64_t reach = 0;
};

// The start of the reverse: t = sum d[i] E^i over E from `from` to `to` (mV).
struct Start {
    double from = 0, to = 0;
    std::vector<double> d;
};

struct Function {
    std::string_view edition;
    bool thermocouple = true;
    std::int64_t lowest = 0;  // hundredths of a degree, both ends accepted
    std::int64_t highest = 0;
    std::int64_t reverse_from = 0;
    std::int64_t lowest_t = 0, highest_t = 0;  // lowest and highest in ten-thousandths
    std::vector<Piece> pieces;                 // in ascending order of temperature
    std::vector<Start> starts;  // the published inverse polynomials, in ascending order
    int scale = 0;              // every exact value below is an integer times 10^-scale
    double at_lowest = 0;       // E at reverse_from and at highest, in double
    double at_highest = 0;
};

// The piece that serves t (ten-thousandths of a degree); the last one beyond the range.
[[gnu::always_inline]] inline const Piece& PieceAt(const Function& f, std::int64_t t) {
    for (const Piece& piece : f.pieces)
        if (t <= piece.to) return piece;
    return f.pieces.back();
}

// Half a unit in the last place of 1 in double.
inline constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2;

// 10^places, exactly, for the places a result takes (2 .. 4).
inline constexpr double kScales[] = {1, 10, 100, 1000, 10000};

// E(t) in double, t in degrees.
[[gnu::always_inline]] inline double Evaluate(const Piece& piece, double t) {
    double sum = 0;
    for (std::size_t i = piece.values.size(); i-- > 0;) sum = sum * t + piece.values[i];
    if (piece.exponential) {
        const double d = t - piece.a2.value;
        sum += piece.a0.value * std::exp(piece.a1.value * d * d);
    }
    return sum;
}

// Every type's function, built once from standard_data.h with its pieces' bounds
// (standard_build.cpp); none for a type without a standard function.
std::array<std::optional<Function>, kSensors.size()> BuildFunctions();

// Fills each piece's whole and reach once f.scale is known (standard_exact.cpp).
void PrepareExact(Function& f);

// The sign of E(t) - E(ref) - c (R(t) - c without ref), t and ref in ten-thousandths of a degree,
// settled exactly (standard_exact.cpp).
int ExactSignOf(const Function& f, std::int64_t t, std::optional<std::int64_t> ref, Decimal c);

// The one rounding rule of both directions: the integer nearest x, an exact half away from zero,
// where side(k) is the sign of x - (k + 1/2), decided exactly, and n is a first guess. x lies in
// [lowest, highest] (the range itself bounds it at the ends, whose outer boundary is not asked).
template <typename Side>
std::int64_t RoundedToNearest(std::int64_t n, std::int64_t lowest, std::int64_t highest,
                              Side side) {
    n = n < lowest ? lowest : (n > highest ? highest : n);
    for (;;) {
        int lower = 1;   // x against n - 1/2
        int upper = -1;  // x against n + 1/2
        if (n > lowest) {
            lower = side(n - 1);
            if (lower < 0) {
                --n;
                continue;
            }
        }
        if (n < highest) {
            upper = side(n);
            if (upper > 0) {
                ++n;
                continue;
            }
        }
        if (lower == 0 && n <= 0) return n - 1;  // x = n - 1/2 < 0: away from zero
        if (upper == 0 && n >= 0) return n + 1;  // x = n + 1/2 > 0
        return n;
    }
}

}  // namespace fendu::standard
