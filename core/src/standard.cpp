// The standards' reference functions and their rounding (fendu/standard.h).
//
// How every rounded digit stays right. A result is the integer nearest x (x the exact value in
// units of the printed places, an exact half away from zero), found by RoundedToNearest
// (standard_function.h) from the signs of x - (k + 1/2) at the boundaries next to a first guess.
// Each sign is decided first in double: the function is evaluated by Horner's rule in double, and
// every piece of every function carries a rigorous bound on that evaluation's error over its whole
// range (PieceBound: the rounding of Horner's rule, of the coefficients and of t, and for K the
// exponential term with exp trusted to 2^-50 relative, four times what glibc and wasi-libc's musl
// promise). Where the double value lies farther than the bound (plus the roundings of the
// comparison itself) from the boundary, the sign is certain; only where it does not is it settled
// exactly (standard_exact.cpp). The answer is therefore the exact function's rounding on every
// platform: no double and no long double leaves these functions, only the decided integer.
//
// Forward: one evaluation of E(t) - E(ref) decides both boundaries beside the guess; with the
// junction at 0 the margin is each piece's, computed once for its largest value (Bound). Ties and
// values nearer a boundary than the margin go to the exact side, which for the platinum
// thermometers is a few 128-bit products (PrepareExact).
//
// Reverse: the published inverse polynomial gives a start within some hundredths of a degree, one
// Newton step in double brings it near the root (more steps, inside a bracket, where there is no
// inverse or the start is far: K, N, E and T below -200 degrees, where K's function is nearly
// flat, B below 250 degrees, the platinum thermometers below 0), and the rounded root is then
// proved by the signs of E at the two boundaries beside it, since E increases over the reverse's
// range.
#include "fendu/standard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "fendu/number_text.h"
#include "standard_data.h"
#include "standard_function.h"
#include "standard_internal.h"

namespace fendu {
namespace {

using standard::Coefficient;
using standard::Decimal;
using standard::Evaluate;
using standard::Function;
using standard::kCelsiusUnit;
using standard::kScales;
using standard::kUnit;
using standard::Piece;
using standard::RoundedToNearest;

// The helpers of the common path below are marked always_inline: the page's build (-Oz) would
// otherwise keep each a call of its own, whose arguments and optional results pass through memory.

// A value in double with a bound on its error.
struct Approximation {
    double value = 0;
    double bound = 0;
};

[[gnu::always_inline]] inline Approximation ApproximateAt(const Function& f, std::int64_t t) {
    const Piece& piece = standard::PieceAt(f, t);
    return {Evaluate(piece, static_cast<double>(t) * 1e-4), piece.bound};
}

// E(t) and its slope in double, for Newton's steps (no bound: the steps only guess).
struct ValueAndSlope {
    double value, slope;
};

[[gnu::always_inline]] inline ValueAndSlope EvaluateWithSlope(const Piece& piece, double t) {
    double sum = 0;
    double slope = 0;
    for (std::size_t i = piece.values.size(); i-- > 0;) {
        slope = slope * t + sum;
        sum = sum * t + piece.values[i];
    }
    if (piece.exponential) {
        const double d = t - piece.a2.value;
        const double term = piece.a0.value * std::exp(piece.a1.value * d * d);
        sum += term;
        slope += term * 2 * piece.a1.value * d;
    }
    return {sum, slope};
}

// The long double forms behind StandardValue and StandardSlope, which callers use unrounded.
long double WideValue(const Piece& piece, long double t) {
    long double sum = 0;
    for (auto c = piece.c.rbegin(); c != piece.c.rend(); ++c) sum = sum * t + c->wide;
    if (piece.exponential) {
        const long double d = t - piece.a2.wide;
        sum += piece.a0.wide * std::exp(piece.a1.wide * d * d);
    }
    return sum;
}

long double WideSlope(const Piece& piece, long double t) {
    long double slope = 0;
    for (std::size_t i = piece.c.size(); i-- > 1;)
        slope = slope * t + static_cast<long double>(i) * piece.c[i].wide;
    if (piece.exponential) {
        const long double d = t - piece.a2.wide;
        slope += piece.a0.wide * std::exp(piece.a1.wide * d * d) * 2 * piece.a1.wide * d;
    }
    return slope;
}

const Piece& PieceAtCelsius(const Function& f, long double celsius) {
    for (const Piece& piece : f.pieces)
        if (celsius * kCelsiusUnit <= static_cast<long double>(piece.to)) return piece;
    return f.pieces.back();
}

[[gnu::always_inline]] inline const Function* FunctionOf(const Sensor& type) {
    static const std::array<std::optional<Function>, kSensors.size()> functions =
        standard::BuildFunctions();
    const std::optional<Function>& f = functions[SensorIndex(type)];
    return f ? &*f : nullptr;
}

// --- Deciding signs ------------------------------------------------------------------------------

// E(ref) and its approximation, for a thermocouple's junction other than 0 degrees.
struct Junction {
    std::optional<std::int64_t> at;  // ten-thousandths of a degree; none: E(ref) = 0
    Approximation value;
};

// The junction at 0 degrees, where E(ref) is 0 exactly.
constexpr Junction kAtZero{};

// mantissa * 10^exponent in double (|mantissa| < 2^53, -18 <= exponent <= 0), off by at most
// 2 u of itself: the power's rounding and the product's.
[[gnu::always_inline]] inline double ToDouble(Decimal d) {
    static constexpr double kInversePowers[] = {1,     1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,
                                                1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13,
                                                1e-14, 1e-15, 1e-16, 1e-17, 1e-18};
    return static_cast<double>(d.mantissa) * kInversePowers[-d.exponent];
}

// The sign of E(t) - E(ref) - c, where a approximates E(t): from the doubles where they are
// farther apart than their bounds and the roundings of the difference (2 u of c, a unit of each
// subtraction: under 4 u of the magnitudes in all), else settled exactly.
[[gnu::always_inline]] inline int SignOf(const Function& f, std::int64_t t, Approximation a,
                                         const Junction& ref, Decimal c, int* settled) {
    const double target = ToDouble(c);
    const double difference = a.value - ref.value.value - target;
    const double bound =
        a.bound + ref.value.bound +
        4 * kUnit * (std::fabs(a.value) + std::fabs(ref.value.value) + std::fabs(target));
    if (difference > bound) return 1;
    if (difference < -bound) return -1;
    if (settled) ++*settled;
    return standard::ExactSignOf(f, t, ref.at, c);
}

// y rounded to an integer, for |y| < 2^51: adding 1.5 * 2^52 leaves no fraction, and the sum less
// 1.5 * 2^52 is exact. To nearest in the default rounding; any other way gives a neighbour, which
// the comparisons after it find.
[[gnu::always_inline]] inline double NearestInteger(double y) {
    constexpr double kShift = 0x1.8p52;
    return (y + kShift) - kShift;
}

// The nearest integer, a first guess only.
[[gnu::always_inline]] inline std::int64_t RoughlyRounded(double x) {
    constexpr double kFar = 0x1p62;
    if (!(x > -kFar && x < kFar)) return 0;
    return static_cast<std::int64_t>(x < 0 ? x - 0.5 : x + 0.5);
}

// A decimal at most `places` places long (0 .. 6), as a whole number of units of 10^-places; none
// when it has more (places beyond them that are zero are dropped) or its magnitude is 2^40 or more
// before the scaling.
[[gnu::always_inline]] inline std::optional<std::int64_t> BoundedUnitsAt(FixedPoint value,
                                                                         int places) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    static constexpr std::int64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (value.places < 0 || value.places > 18) return std::nullopt;
    while (value.places > places && value.units % 10 == 0) {
        value.units /= 10;
        --value.places;
    }
    if (value.places > places || value.units >= kLimit || value.units <= -kLimit)
        return std::nullopt;
    return value.units * kPowers[places - value.places];
}

// The reference junction: E(ref) for a thermocouple, none for a resistance thermometer, whose ref
// must be 0. False when ref is not accepted.
[[gnu::always_inline]] inline bool ReadJunction(const Function& f, FixedPoint ref,
                                                Junction& junction) {
    if (ref.units == 0) return ref.places >= 0 && ref.places <= 18;  // at 0 degrees: nothing
    const std::optional<std::int64_t> at = BoundedUnitsAt(ref, standard::kCelsiusPlaces);
    if (!at) return false;
    if (!f.thermocouple) return *at == 0;
    if (*at < f.lowest * 100 || *at > f.highest * 100) return false;
    // Every thermocouple's E(0) is exactly 0: a junction at 0 degrees subtracts nothing.
    if (*at != 0) junction = {at, ApproximateAt(f, *at)};
    return true;
}

// The start of the reverse from the published inverse polynomial at e (mV), and whether it is
// one: none below the first one's range (nor for the platinum thermometers, whose start is the
// closed form without the C term, within 3 degrees and on a nearly straight function).
struct Guess {
    double t;
    bool close;  // near enough for Newton's steps to halve their digits' error at each
};

[[gnu::always_inline]] inline Guess StartAt(const Function& f, double e, double lowest) {
    if (!f.thermocouple) {
        // R = R0 (1 + A t + B t^2) solved for t; off by under 3 degrees below 0 (the C term).
        const Piece& above = f.pieces.back();
        const double r0 = above.c[0].value, a = above.c[1].value / r0, b = above.c[2].value / r0;
        const double root = std::sqrt(std::max(0.0, a * a - 4 * b * (1 - e / r0)));
        return {(-a + root) / (2 * b), true};
    }
    for (const standard::Start& start : f.starts) {
        if (e > start.to) continue;
        if (e < start.from) break;
        double t = 0;
        for (auto d = start.d.rbegin(); d != start.d.rend(); ++d) t = t * e + *d;
        return {t, true};
    }
    return {e < f.starts.front().from ? lowest : static_cast<double>(f.highest) / 100, false};
}

// The t where E(t) = e, to a guess: Newton's steps inside a bracket that every step narrows, a
// halving wherever a step would leave it. From a close start the steps stop after one under 0.1
// degree (the error left is then of the order of 0.01 |E''/E'| degrees, far under 0.001); from any
// other they go on until they stop moving. The bracket is what finds K's root at its flat end.
double Solve(const Function& f, double e, std::int64_t lowest, std::int64_t highest) {
    double below = static_cast<double>(lowest) / kCelsiusUnit;
    double above = static_cast<double>(highest) / kCelsiusUnit;
    const Guess guess = StartAt(f, e, below);
    double t = std::clamp(guess.t, below, above);
    // Above 0 degrees a platinum thermometer's closed form is its function's root itself.
    if (!f.thermocouple && e >= f.pieces.back().values[0]) return t;
    for (int i = 0; i < 100 && above - below > 1e-9; ++i) {
        const Piece& piece =
            standard::PieceAt(f, RoughlyRounded(t * static_cast<double>(kCelsiusUnit)));
        const ValueAndSlope v = EvaluateWithSlope(piece, t);
        const double miss = v.value - e;
        (miss < 0 ? below : above) = t;
        const double step = v.slope > 0 ? miss / v.slope : 0;
        const double next = t - step;
        if (!(next > below && next < above)) {
            t = (below + above) / 2;
            continue;
        }
        t = next;
        if (std::fabs(step) < (guess.close ? 0.1 : 1e-7)) break;
    }
    return t;
}

// The forward's rounding where one comparison did not decide it: boundary by boundary, each
// settled exactly where its own filter cannot. Apart, so that the common path stays small.
[[gnu::noinline]] std::int64_t SettleSignal(const Function& f, std::int64_t t, Approximation a,
                                            const Junction& junction, int places,
                                            std::int64_t guess, int* settled) {
    constexpr std::int64_t kFar = std::int64_t{1} << 50;
    return RoundedToNearest(guess, -kFar, kFar, [&](std::int64_t k) {
        return SignOf(f, t, a, junction, {10 * k + 5, -(places + 1)}, settled);
    });
}

// v = E(t) - E(ref) rounded at places; x = v 10^places. One evaluation decides every boundary
// beside it: the boundary k + 1/2 is (10 k + 5) 10^-(places + 1) in the unit.
[[gnu::always_inline]] inline std::int64_t RoundedSignal(const Function& f, std::int64_t t,
                                                         Approximation a, const Junction& junction,
                                                         int places, int* settled) {
    const double scale = kScales[places];
    // y = fl(v scale) is off from the exact x by at most (B + 2 u |v|) scale (B: the bounds of
    // E(t) and E(ref), the difference's own rounding and y's in the 2 u); n is the integer nearest
    // y and y - n is exact. Where y lies nearer n than either boundary by more than that, both
    // boundaries are decided at once and n is the answer.
    const double v = a.value - junction.value.value;
    const double y = v * scale;
    const std::int64_t guess = RoughlyRounded(y);
    const double margin = (a.bound + junction.value.bound + 2 * kUnit * std::fabs(v)) * scale;
    if (std::fabs(y - static_cast<double>(guess)) < 0.5 - 1.001 * margin) return guess;
    return SettleSignal(f, t, a, junction, places, guess, settled);
}

// The forward for every entry: a junction anywhere in the range, t with trailing zeros beyond
// kCelsiusPlaces. Apart from the common case below, which hands every other entry to it.
[[gnu::noinline]] std::optional<std::int64_t> AnySignal(const Function& f, FixedPoint celsius,
                                                        FixedPoint ref, int places, int* settled) {
    const std::optional<std::int64_t> t = BoundedUnitsAt(celsius, standard::kCelsiusPlaces);
    if (!t || *t < f.lowest * 100 || *t > f.highest * 100) return std::nullopt;
    Junction junction;
    if (!ReadJunction(f, ref, junction)) return std::nullopt;
    if (junction.at == t) return 0;
    return RoundedSignal(f, *t, ApproximateAt(f, *t), junction, places, settled);
}

}  // namespace

namespace standard {

// Written once for the public functions and for the tests' counting forms, inlined in each (the
// public forms in thousandths and hundredths call the public ones). The common case, a junction
// at 0 degrees (every resistance thermometer's) and t at most kCelsiusPlaces places, is read here
// without the general path's optional steps: the same t (BoundedUnitsAt's, with no places to
// drop), no junction (ReadJunction's for ref 0).
[[gnu::always_inline]] inline std::optional<std::int64_t> SignalAt(const Sensor& type,
                                                                   FixedPoint celsius,
                                                                   FixedPoint ref, int places,
                                                                   int* settled) {
    const Function* f = FunctionOf(type);
    if (!f || places < 3 || places > 4) return std::nullopt;
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    static constexpr std::int64_t kPowers[] = {10000, 1000, 100, 10, 1};
    // (Negative places become large unsigned ones.)
    if (ref.units != 0 || static_cast<unsigned>(ref.places) > 18 ||
        static_cast<unsigned>(celsius.places) > kCelsiusPlaces || celsius.units >= kLimit ||
        celsius.units <= -kLimit)
        return AnySignal(*f, celsius, ref, places, settled);
    const std::int64_t t = celsius.units * kPowers[celsius.places];
    if (t < f->lowest_t || t > f->highest_t) return std::nullopt;
    // RoundedSignal with E(ref) = 0 and its margin taken at the piece's largest |v| (Bound), so
    // that nothing of it is computed here: y within piece.within of its nearest integer n decides
    // both boundaries beside n. |y| < 2^50 wherever within is not negative.
    const Piece& piece = PieceAt(*f, t);
    const double v = Evaluate(piece, static_cast<double>(t) * 1e-4);
    const double y = v * kScales[places];
    const double n = NearestInteger(y);
    if (std::fabs(y - n) < piece.within[places == 3 ? 0 : 1]) return static_cast<std::int64_t>(n);
    return SettleSignal(*f, t, {v, piece.bound}, kAtZero, places, RoughlyRounded(y), settled);
}

[[gnu::always_inline]] inline std::optional<std::int64_t> CelsiusAt(const Sensor& type,
                                                                    FixedPoint signal,
                                                                    FixedPoint ref, int places,
                                                                    int* settled) {
    const Function* f = FunctionOf(type);
    if (!f || places < 2 || places > 3) return std::nullopt;
    // A signal far beyond every function's values (4 kilohms at most) has none.
    constexpr int kSignalPlaces = 6;
    const std::optional<std::int64_t> s = BoundedUnitsAt(signal, kSignalPlaces);
    if (!s) return std::nullopt;
    Junction junction;
    if (!ReadJunction(*f, ref, junction)) return std::nullopt;
    const Decimal c{*s, -kSignalPlaces};
    // E increases from lowest to highest: no root unless E(lowest) <= c + E(ref) <= E(highest).
    const std::int64_t lowest = f->reverse_from * 100;
    const std::int64_t highest = f->highest * 100;
    if (SignOf(*f, lowest, {f->at_lowest, standard::PieceAt(*f, lowest).bound}, junction, c,
               settled) > 0 ||
        SignOf(*f, highest, {f->at_highest, standard::PieceAt(*f, highest).bound}, junction, c,
               settled) < 0)
        return std::nullopt;
    const double e = ToDouble(c) + junction.value.value;
    const double scale = kScales[places];
    const std::int64_t guess = RoughlyRounded(Solve(*f, e, lowest, highest) * scale);
    // The root x (in units of 10^-places degree) against k + 1/2: the opposite of the sign of
    // E - E(ref) - c there, the boundary lying at (10 k + 5) 10^(3 - places) ten-thousandths.
    const std::int64_t to_places = PowerOfTen(places - 2);
    const std::int64_t boundary_unit = PowerOfTen(3 - places);
    return RoundedToNearest(
        guess, f->reverse_from * to_places, f->highest * to_places, [&](std::int64_t k) {
            const std::int64_t boundary = (10 * k + 5) * boundary_unit;
            return -SignOf(*f, boundary, ApproximateAt(*f, boundary), junction, c, settled);
        });
}

std::optional<std::int64_t> Signal(const Sensor& type, FixedPoint celsius, FixedPoint ref,
                                   int places, int* settled) {
    return SignalAt(type, celsius, ref, places, settled);
}

std::optional<std::int64_t> Celsius(const Sensor& type, FixedPoint signal, FixedPoint ref,
                                    int places, int* settled) {
    return CelsiusAt(type, signal, ref, places, settled);
}

std::optional<std::int64_t> SignalThousandths(const Sensor& type, std::int64_t celsius_hundredths,
                                              std::int64_t ref_hundredths, int* settled) {
    return Signal(type, {celsius_hundredths, 2}, {ref_hundredths, 2}, 3, settled);
}

std::optional<std::int64_t> CelsiusHundredths(const Sensor& type, std::int64_t signal_thousandths,
                                              std::int64_t ref_hundredths, int* settled) {
    return Celsius(type, {signal_thousandths, 3}, {ref_hundredths, 2}, 2, settled);
}

int ExactSign(const Sensor& type, std::int64_t t_thousandths, std::int64_t ref_thousandths,
              std::int64_t c_mantissa, int c_exponent) {
    return ExactSignAt(type, t_thousandths * 10, ref_thousandths * 10, c_mantissa, c_exponent);
}

int ExactSignAt(const Sensor& type, std::int64_t t_ten_thousandths,
                std::int64_t ref_ten_thousandths, std::int64_t c_mantissa, int c_exponent) {
    const Function* f = FunctionOf(type);
    if (!f) return 0;
    std::optional<std::int64_t> ref;
    if (f->thermocouple) ref = ref_ten_thousandths;
    return ExactSignOf(*f, t_ten_thousandths, ref, {c_mantissa, c_exponent});
}

std::optional<double> ReverseGuess(const Sensor& type, FixedPoint signal, FixedPoint ref) {
    const Function* f = FunctionOf(type);
    const std::optional<std::int64_t> s = BoundedUnitsAt(signal, 6);
    Junction junction;
    if (!f || !s || !ReadJunction(*f, ref, junction)) return std::nullopt;
    const double e = ToDouble({*s, -6}) + junction.value.value;
    return Solve(*f, e, f->reverse_from * 100, f->highest * 100);
}

}  // namespace standard

std::optional<StandardFunction> FindStandard(const Sensor& type) {
    const Function* f = FunctionOf(type);
    if (!f) return std::nullopt;
    const auto celsius = [](std::int64_t hundredths) {
        return static_cast<double>(hundredths) / 100;
    };
    const auto value = [&type](std::int64_t hundredths) {
        return static_cast<double>(StandardValue(type, static_cast<long double>(hundredths) / 100));
    };
    StandardFunction standard;
    standard.edition = f->edition;
    standard.temperature = {celsius(f->lowest), celsius(f->highest)};
    standard.signal = {value(f->reverse_from), value(f->highest)};
    standard.reverse_from = celsius(f->reverse_from);
    return standard;
}

std::string_view NoStandardReason(const Sensor& type) {
    if (FunctionOf(type)) return {};
    return "no two independent published sources were found to agree on its function";
}

std::string_view NoStandardReasonZh(const Sensor& type) {
    if (FunctionOf(type)) return {};
    return "未找到两个相互独立且对其函数一致的公开来源";
}

long double StandardValue(const Sensor& type, long double celsius) {
    const Function* f = FunctionOf(type);
    if (!f) return 0;
    return WideValue(PieceAtCelsius(*f, celsius), celsius);
}

long double StandardSlope(const Sensor& type, long double celsius) {
    const Function* f = FunctionOf(type);
    if (!f) return 0;
    return WideSlope(PieceAtCelsius(*f, celsius), celsius);
}

std::optional<std::int64_t> StandardSignalThousandths(const Sensor& type,
                                                      std::int64_t celsius_hundredths,
                                                      std::int64_t ref_hundredths) {
    return StandardSignal(type, {celsius_hundredths, 2}, {ref_hundredths, 2}, 3);
}

std::optional<std::int64_t> StandardCelsiusHundredths(const Sensor& type,
                                                      std::int64_t signal_thousandths,
                                                      std::int64_t ref_hundredths) {
    return StandardCelsius(type, {signal_thousandths, 3}, {ref_hundredths, 2}, 2);
}

std::optional<std::int64_t> StandardSignal(const Sensor& type, FixedPoint celsius, FixedPoint ref,
                                           int places) {
    return standard::SignalAt(type, celsius, ref, places, nullptr);
}

std::optional<std::int64_t> StandardCelsius(const Sensor& type, FixedPoint signal, FixedPoint ref,
                                            int places) {
    return standard::CelsiusAt(type, signal, ref, places, nullptr);
}

namespace {

std::string FixedPointText(std::int64_t value, std::size_t places) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    std::string digits(buffer, end);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
    return negative ? "-" + digits : digits;
}

}  // namespace

std::string ThousandthsText(std::int64_t thousandths) { return FixedPointText(thousandths, 3); }
std::string HundredthsText(std::int64_t hundredths) { return FixedPointText(hundredths, 2); }

}  // namespace fendu
