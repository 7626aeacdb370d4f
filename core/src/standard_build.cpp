// The standard functions as the core holds them, built once from the coefficients' texts
// (standard_data.h): each coefficient exactly and in double, each piece's bound on the error of
// its evaluation in double, and the thresholds with which that evaluation decides a rounding.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "fendu/catalogue.h"
#include "standard_data.h"
#include "standard_function.h"

namespace fendu::standard {
namespace {

constexpr std::string_view kThermocoupleEdition = "IEC 60584-1:2013";
constexpr std::string_view kPlatinumEdition = "IEC 60751:2008";

// The nearest long double, give or take a few units in the last place per power of ten beyond
// those a long double holds exactly.
long double ToLongDouble(Decimal d) {
    long double power = 1;
    for (int i = 0; i < std::abs(d.exponent); ++i) power *= 10;
    const auto mantissa = static_cast<long double>(d.mantissa);
    return d.exponent < 0 ? mantissa / power : mantissa * power;
}

Coefficient MakeCoefficient(Decimal d) {
    const long double wide = ToLongDouble(d);
    return {d, wide, static_cast<double>(wide)};
}

// The scale at which every term of the function, at a temperature in ten-thousandths of a degree,
// and every signal in ten-thousandths of the unit is an integer.
int ScaleOf(const Function& f) {
    int scale = 4;
    for (const Piece& piece : f.pieces) {
        for (std::size_t i = 0; i < piece.c.size(); ++i)
            scale =
                std::max(scale, kCelsiusPlaces * static_cast<int>(i) - piece.c[i].exact.exponent);
        if (piece.exponential) scale = std::max(scale, -piece.a0.exact.exponent);
    }
    return scale;
}

// S = sum |c_i| reach^i, the polynomial's terms' magnitudes at their largest (in double).
double TermsSize(const Piece& piece, double reach) {
    double size = 0;
    for (auto c = piece.c.rbegin(); c != piece.c.rend(); ++c)
        size = size * reach + std::fabs(c->value);
    return size;
}

// A bound on |Evaluate(piece, t) - E(t)| for every |t| <= reach (degrees). With u = 2^-53 and a
// polynomial of degree n <= 14: Horner's rule errs by at most 2n u of the sum of the terms'
// magnitudes S = sum |c_i| |t|^i; each coefficient is off by at most 64 u (the long double it is
// rounded from, even where long double is double), t = x * 1e-4 by 2 u and so t^i by 2 i u: in
// all (4n + 65) u S < 160 u S. K's exponential term a0 exp(x), x = a1 d^2, d = t - a2: d is off by
// at most 66 u D (D = reach + |a2|), x by 256 u |a1| D^2, exp by 2^-50 relative and a0 by 66 u, so
// the term by a0 (256 u |a1| D^2 + 2^-50 + 66 u) at most, exp(x) being <= 1; the last sum adds u (S
// + a0). The whole is taken 1 % larger, for the roundings of this bound's own arithmetic.
double PieceBound(const Piece& piece, double reach) {
    const double size = TermsSize(piece, reach);
    double bound = 160 * kUnit * size;
    if (piece.exponential) {
        const double a0 = std::fabs(piece.a0.value);
        const double d = reach + std::fabs(piece.a2.value);
        const double x = std::fabs(piece.a1.value) * d * d;
        bound += a0 * (256 * kUnit * x + 0x1p-50 + 66 * kUnit) + kUnit * (size + a0);
    }
    return bound * 1.01;
}

// Each piece's bound over the temperatures it serves, from the range's lowest up.
void Bound(Function& f) {
    double from = static_cast<double>(f.lowest) / 100;
    for (Piece& piece : f.pieces) {
        for (const Coefficient& c : piece.c) piece.values.push_back(c.value);
        const double to = static_cast<double>(piece.to) / kCelsiusUnit;
        const double reach = std::max(std::fabs(from), std::fabs(to));
        piece.bound = PieceBound(piece, reach);
        // RoundedSignal's margin with E(ref) = 0 and |v| at its largest, |v| <= |E| + B and
        // |E| <= S + |a0| (exp <= 1), taken 1 % larger for the coefficients' roundings and S's
        // own. Where |y| could reach 2^50 nothing is certain (NearestInteger needs less).
        const double largest =
            1.01 * (TermsSize(piece, reach) + std::fabs(piece.a0.value)) + piece.bound;
        for (int places = 3; places <= 4; ++places) {
            const double margin = (piece.bound + 2 * kUnit * largest) * kScales[places];
            piece.within[static_cast<std::size_t>(places - 3)] =
                largest * kScales[places] < 0x1p50 ? 0.5 - 1.001 * margin : -1;
        }
        from = to;
    }
    f.scale = ScaleOf(f);
    f.lowest_t = f.lowest * 100;
    f.highest_t = f.highest * 100;
    PrepareExact(f);
    const std::int64_t lowest = f.reverse_from * 100, highest = f.highest * 100;
    f.at_lowest = Evaluate(PieceAt(f, lowest), static_cast<double>(lowest) * 1e-4);
    f.at_highest = Evaluate(PieceAt(f, highest), static_cast<double>(highest) * 1e-4);
}

Function Thermocouple(const TabulatedThermocouple& tabulated,
                      const std::vector<InversePiece>& inverses) {
    Function f;
    f.edition = kThermocoupleEdition;
    f.lowest = tabulated.lowest;
    f.highest = tabulated.highest;
    f.reverse_from = tabulated.reverse_from;
    for (const TabulatedPiece& t : tabulated.pieces) {
        Piece piece;
        piece.to = t.to_thousandths * 10;
        for (std::string_view c : t.c) piece.c.push_back(MakeCoefficient(ParseDecimal(c)));
        if (!t.a0.empty()) {
            piece.exponential = true;
            piece.a0 = MakeCoefficient(ParseDecimal(t.a0));
            piece.a1 = MakeCoefficient(ParseDecimal(t.a1));
            piece.a2 = MakeCoefficient(ParseDecimal(t.a2));
        }
        f.pieces.push_back(std::move(piece));
    }
    for (const InversePiece& inverse : inverses)
        f.starts.push_back({inverse.from, inverse.to, inverse.d});
    Bound(f);
    return f;
}

// IEC 60751:2008 as powers of t, scaled by R0: below 0 degrees
// R0 (1 + A t + B t^2 - 100 C t^3 + C t^4), above R0 (1 + A t + B t^2).
Function Platinum(std::int64_t r0) {
    const Decimal a = ParseDecimal(kCallendarA);
    const Decimal b = ParseDecimal(kCallendarB);
    const Decimal c = ParseDecimal(kCallendarC);
    const auto scaled = [r0](Decimal d, std::int64_t factor) {
        return MakeCoefficient({d.mantissa * r0 * factor, d.exponent});
    };
    Function f;
    f.edition = kPlatinumEdition;
    f.thermocouple = false;
    f.lowest = -20000;
    f.highest = 85000;
    f.reverse_from = f.lowest;
    const Coefficient one = MakeCoefficient({r0, 0});
    Piece below;
    below.to = 0;
    below.c = {one, scaled(a, 1), scaled(b, 1), scaled(c, -100), scaled(c, 1)};
    Piece above;
    above.to = f.highest * 100;
    above.c = {one, scaled(a, 1), scaled(b, 1)};
    f.pieces = {below, above};
    Bound(f);
    return f;
}

}  // namespace

std::array<std::optional<Function>, kSensors.size()> BuildFunctions() {
    std::array<std::optional<Function>, kSensors.size()> all;
    for (TcType tc : kTcTypes) {
        const auto i = static_cast<std::size_t>(tc);
        all[SensorIndex(tc)] = Thermocouple(Tabulated()[i], Inverses()[i]);
    }
    const std::pair<RtdType, std::int64_t> platinum[] = {{RtdType::Pt10, 10},
                                                         {RtdType::Pt100, 100},
                                                         {RtdType::Pt500, 500},
                                                         {RtdType::Pt800, 800},
                                                         {RtdType::Pt1000, 1000}};
    for (const auto& [rtd, r0] : platinum) all[SensorIndex(rtd)] = Platinum(r0);
    return all;
}

}  // namespace fendu::standard
