#include "fendu/standard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "big_integer.h"
#include "standard_internal.h"

namespace fendu {
namespace {

constexpr std::string_view kThermocoupleEdition = "IEC 60584-1:2013";
constexpr std::string_view kPlatinumEdition = "IEC 60751:2008";

// mantissa * 10^exponent
struct Decimal {
    std::int64_t mantissa = 0;
    int exponent = 0;
};

// The decimal a coefficient's text denotes, "0.540313308631e-02" or "-4.183e-12", with its trailing
// zeros dropped from the mantissa. The texts are this file's own; at most 18 digits each.
constexpr Decimal ParseDecimal(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    bool after_point = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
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

// The nearest long double, give or take a few units in the last place per power of ten beyond
// those a long double holds exactly; the error bounds below allow for it.
long double ToLongDouble(Decimal d) {
    long double power = 1;
    for (int i = 0; i < std::abs(d.exponent); ++i) power *= 10;
    const auto mantissa = static_cast<long double>(d.mantissa);
    return d.exponent < 0 ? mantissa / power : mantissa * power;
}

struct Coefficient {
    Decimal exact;
    long double value = 0;
};

Coefficient MakeCoefficient(Decimal d) { return {d, ToLongDouble(d)}; }

// One range of a function: sum c[i] t^i, t in degrees Celsius; for K above 0 degrees plus
// a0 exp(a1 (t - a2)^2), a1 negative.
struct Piece {
    std::int64_t to_thousandths;  // the last temperature it serves, in thousandths of a degree
    std::vector<Coefficient> c;   // lowest power first
    bool exponential = false;
    Coefficient a0, a1, a2;
};

struct Function {
    std::string_view edition;
    bool thermocouple = true;
    std::int64_t lowest = 0;  // hundredths of a degree, both ends accepted
    std::int64_t highest = 0;
    std::int64_t reverse_from = 0;
    std::vector<Piece> pieces;  // in ascending order of temperature
    int scale = 0;              // every exact value below is an integer times 10^-scale
};

// The thermocouples' functions as NIST Monograph 175 tabulates them, which IEC 60584-1:2013
// adopts: the coefficients exactly as printed, lowest power first.
struct TabulatedPiece {
    std::int64_t to_thousandths;
    std::vector<std::string_view> c;
    std::string_view a0 = {}, a1 = {}, a2 = {};
};

struct TabulatedThermocouple {
    std::int64_t lowest, highest, reverse_from;  // hundredths of a degree
    std::vector<TabulatedPiece> pieces;
};

// clang-format off
const std::array<TabulatedThermocouple, 8>& Tabulated() {
    static const std::array<TabulatedThermocouple, 8> tabulated = {{
        // S: -50 .. 1064.18 .. 1664.5 .. 1768.1
        {-5000, 176810, -5000, {
            {1064180, {"0.000000000000e+00", "0.540313308631e-02", "0.125934289740e-04", "-0.232477968689e-07", "0.322028823036e-10", "-0.331465196389e-13", "0.255744251786e-16", "-0.125068871393e-19", "0.271443176145e-23"}},
            {1664500, {"0.132900444085e+01", "0.334509311344e-02", "0.654805192818e-05", "-0.164856259209e-08", "0.129989605174e-13"}},
            {1768100, {"0.146628232636e+03", "-0.258430516752e+00", "0.163693574641e-03", "-0.330439046987e-07", "-0.943223690612e-14"}}}},
        // R: -50 .. 1064.18 .. 1664.5 .. 1768.1
        {-5000, 176810, -5000, {
            {1064180, {"0.000000000000e+00", "0.528961729765e-02", "0.139166589782e-04", "-0.238855693017e-07", "0.356916001063e-10", "-0.462347666298e-13", "0.500777441034e-16", "-0.373105886191e-19", "0.157716482367e-22", "-0.281038625251e-26"}},
            {1664500, {"0.295157925316e+01", "-0.252061251332e-02", "0.159564501865e-04", "-0.764085947576e-08", "0.205305291024e-11", "-0.293359668173e-15"}},
            {1768100, {"0.152232118209e+03", "-0.268819888545e+00", "0.171280280471e-03", "-0.345895706453e-07", "-0.934633971046e-14"}}}},
        // B: 0 .. 630.615 .. 1820; falls to its lowest at 21.0203 degrees, so reverse from 21.03
        {0, 182000, 2103, {
            {630615, {"0.000000000000e+00", "-0.246508183460e-03", "0.590404211710e-05", "-0.132579316360e-08", "0.156682919010e-11", "-0.169445292400e-14", "0.629903470940e-18"}},
            {1820000, {"-0.389381686210e+01", "0.285717474700e-01", "-0.848851047850e-04", "0.157852801640e-06", "-0.168353448640e-09", "0.111097940130e-12", "-0.445154310330e-16", "0.989756408210e-20", "-0.937913302890e-24"}}}},
        // K: -270 .. 0 .. 1372
        {-27000, 137200, -27000, {
            {0, {"0.000000000000e+00", "0.394501280250e-01", "0.236223735980e-04", "-0.328589067840e-06", "-0.499048287770e-08", "-0.675090591730e-10", "-0.574103274280e-12", "-0.310888728940e-14", "-0.104516093650e-16", "-0.198892668780e-19", "-0.163226974860e-22"}},
            {1372000, {"-0.176004136860e-01", "0.389212049750e-01", "0.185587700320e-04", "-0.994575928740e-07", "0.318409457190e-09", "-0.560728448890e-12", "0.560750590590e-15", "-0.320207200030e-18", "0.971511471520e-22", "-0.121047212750e-25"},
             "0.118597600000e+00", "-0.118343200000e-03", "0.126968600000e+03"}}},
        // N: -270 .. 0 .. 1300
        {-27000, 130000, -27000, {
            {0, {"0.000000000000e+00", "0.261591059620e-01", "0.109574842280e-04", "-0.938411115540e-07", "-0.464120397590e-10", "-0.263033577160e-11", "-0.226534380030e-13", "-0.760893007910e-16", "-0.934196678350e-19"}},
            {1300000, {"0.000000000000e+00", "0.259293946010e-01", "0.157101418800e-04", "0.438256272370e-07", "-0.252611697940e-09", "0.643118193390e-12", "-0.100634715190e-14", "0.997453389920e-18", "-0.608632456070e-21", "0.208492293390e-24", "-0.306821961510e-28"}}}},
        // E: -270 .. 0 .. 1000
        {-27000, 100000, -27000, {
            {0, {"0.000000000000e+00", "0.586655087080e-01", "0.454109771240e-04", "-0.779980486860e-06", "-0.258001608430e-07", "-0.594525830570e-09", "-0.932140586670e-11", "-0.102876055340e-12", "-0.803701236210e-15", "-0.439794973910e-17", "-0.164147763550e-19", "-0.396736195160e-22", "-0.558273287210e-25", "-0.346578420130e-28"}},
            {1000000, {"0.000000000000e+00", "0.586655087100e-01", "0.450322755820e-04", "0.289084072120e-07", "-0.330568966520e-09", "0.650244032700e-12", "-0.191974955040e-15", "-0.125366004970e-17", "0.214892175690e-20", "-0.143880417820e-23", "0.359608994810e-27"}}}},
        // J: -210 .. 760 .. 1200
        {-21000, 120000, -21000, {
            {760000, {"0.000000000000e+00", "0.503811878150e-01", "0.304758369300e-04", "-0.856810657200e-07", "0.132281952950e-09", "-0.170529583370e-12", "0.209480906970e-15", "-0.125383953360e-18", "0.156317256970e-22"}},
            {1200000, {"0.296456256810e+03", "-0.149761277860e+01", "0.317871039240e-02", "-0.318476867010e-05", "0.157208190040e-08", "-0.306913690560e-12"}}}},
        // T: -270 .. 0 .. 400
        {-27000, 40000, -27000, {
            {0, {"0.000000000000e+00", "0.387481063640e-01", "0.441944343470e-04", "0.118443231050e-06", "0.200329735540e-07", "0.901380195590e-09", "0.226511565930e-10", "0.360711542050e-12", "0.384939398830e-14", "0.282135219250e-16", "0.142515947790e-18", "0.487686622860e-21", "0.107955392700e-23", "0.139450270620e-26", "0.797951539270e-30"}},
            {400000, {"0.000000000000e+00", "0.387481063640e-01", "0.332922278800e-04", "0.206182434040e-06", "-0.218822568460e-08", "0.109968809280e-10", "-0.308157587720e-13", "0.454791352900e-16", "-0.275129016730e-19"}}}},
    }};
    return tabulated;
}
// clang-format on

// The scale at which every term of the function, at a temperature in thousandths of a degree, and
// every signal in ten-thousandths of the unit is an integer.
int ScaleOf(const Function& f) {
    int scale = 4;
    for (const Piece& piece : f.pieces) {
        for (std::size_t i = 0; i < piece.c.size(); ++i)
            scale = std::max(scale, 3 * static_cast<int>(i) - piece.c[i].exact.exponent);
        if (piece.exponential) scale = std::max(scale, -piece.a0.exact.exponent);
    }
    return scale;
}

Function Thermocouple(const TabulatedThermocouple& tabulated) {
    Function f;
    f.edition = kThermocoupleEdition;
    f.lowest = tabulated.lowest;
    f.highest = tabulated.highest;
    f.reverse_from = tabulated.reverse_from;
    for (const TabulatedPiece& t : tabulated.pieces) {
        Piece piece;
        piece.to_thousandths = t.to_thousandths;
        for (std::string_view c : t.c) piece.c.push_back(MakeCoefficient(ParseDecimal(c)));
        if (!t.a0.empty()) {
            piece.exponential = true;
            piece.a0 = MakeCoefficient(ParseDecimal(t.a0));
            piece.a1 = MakeCoefficient(ParseDecimal(t.a1));
            piece.a2 = MakeCoefficient(ParseDecimal(t.a2));
        }
        f.pieces.push_back(std::move(piece));
    }
    f.scale = ScaleOf(f);
    return f;
}

// IEC 60751:2008: R(t) = R0 (1 + A t + B t^2 + C (t - 100) t^3), the C term below 0 degrees only,
// A = 3.9083e-3, B = -5.775e-7, C = -4.183e-12, from -200 to 850 degrees. As powers of t below 0:
// R0 (1 + A t + B t^2 - 100 C t^3 + C t^4).
Function Platinum(std::int64_t r0) {
    const Decimal a = ParseDecimal("3.9083e-3");
    const Decimal b = ParseDecimal("-5.775e-7");
    const Decimal c = ParseDecimal("-4.183e-12");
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
    const Coefficient none;
    f.pieces.push_back({0,
                        {one, scaled(a, 1), scaled(b, 1), scaled(c, -100), scaled(c, 1)},
                        false,
                        none,
                        none,
                        none});
    f.pieces.push_back(
        {f.highest * 10, {one, scaled(a, 1), scaled(b, 1)}, false, none, none, none});
    f.scale = ScaleOf(f);
    return f;
}

const Function* FunctionOf(const Sensor& type) {
    static const std::array<std::optional<Function>, kSensors.size()> functions = [] {
        std::array<std::optional<Function>, kSensors.size()> all;
        for (TcType tc : kTcTypes)
            all[SensorIndex(tc)] = Thermocouple(Tabulated()[static_cast<std::size_t>(tc)]);
        const std::pair<RtdType, std::int64_t> platinum[] = {{RtdType::Pt10, 10},
                                                             {RtdType::Pt100, 100},
                                                             {RtdType::Pt500, 500},
                                                             {RtdType::Pt800, 800},
                                                             {RtdType::Pt1000, 1000}};
        for (const auto& [rtd, r0] : platinum) all[SensorIndex(rtd)] = Platinum(r0);
        return all;
    }();
    const std::optional<Function>& f = functions[SensorIndex(type)];
    return f ? &*f : nullptr;
}

const Piece& PieceAt(const Function& f, std::int64_t t_thousandths) {
    for (const Piece& piece : f.pieces)
        if (t_thousandths <= piece.to_thousandths) return piece;
    return f.pieces.back();
}

const Piece& PieceAt(const Function& f, long double celsius) {
    for (const Piece& piece : f.pieces)
        if (celsius * 1000 <= static_cast<long double>(piece.to_thousandths)) return piece;
    return f.pieces.back();
}

// --- The long double value and a bound on its error -------------------------------------------

// Half a unit in the last place of 1: 2^-64 for x86-64's 80-bit long double, 2^-113 for binary128.
constexpr long double kUnit = std::numeric_limits<long double>::epsilon() / 2;

struct Approximation {
    long double value;
    long double bound;  // |value - exact| <= bound
};

// Horner's rule with n <= 14 multiplications errs by at most 2n units of the sum of the terms'
// magnitudes; each coefficient is off by up to 47 units (the tenth powers beyond 10^27), t by one
// and so each t^i by i. 256 units cover all of it with room. For K's exponential term: the
// argument x = a1 (t - a2)^2 is off by a few units of the magnitudes it is made of, and exp is
// trusted only to the precision of a double (wasi-libc's expl is exp of x rounded to a double):
// (|x| + 1) 2^-48 relative.
Approximation Evaluate(const Piece& piece, long double t) {
    long double sum = 0;
    long double size = 0;
    const long double magnitude = std::fabs(t);
    for (auto c = piece.c.rbegin(); c != piece.c.rend(); ++c) {
        sum = sum * t + c->value;
        size = size * magnitude + std::fabs(c->value);
    }
    Approximation a{sum, 256 * kUnit * size};
    if (piece.exponential) {
        const long double d = t - piece.a2.value;
        const long double x = piece.a1.value * d * d;
        const long double term = piece.a0.value * std::exp(x);
        const long double parts =
            1 + std::fabs(piece.a1.value * d) * (magnitude + std::fabs(piece.a2.value)) +
            std::fabs(x);
        const long double relative = (std::fabs(x) + 1) * 0x1p-48L + 64 * kUnit * parts;
        a.value = sum + term;
        a.bound += std::fabs(term) * relative + 8 * kUnit * (std::fabs(sum) + std::fabs(term));
    }
    return a;
}

Approximation EvaluateAt(const Function& f, std::int64_t t_thousandths) {
    return Evaluate(PieceAt(f, t_thousandths), static_cast<long double>(t_thousandths) / 1000);
}

long double SlopeOf(const Piece& piece, long double t) {
    long double slope = 0;
    for (std::size_t i = piece.c.size(); i-- > 1;)
        slope = slope * t + static_cast<long double>(i) * piece.c[i].value;
    if (piece.exponential) {
        const long double d = t - piece.a2.value;
        slope += piece.a0.value * std::exp(piece.a1.value * d * d) * 2 * piece.a1.value * d;
    }
    return slope;
}

// --- Exact values --------------------------------------------------------------------------------

// The polynomial part at t = x / 1000, times 10^scale (at least the function's): an integer.
BigInteger ExactPolynomial(int scale, const Piece& piece, std::int64_t x) {
    BigInteger sum;
    BigInteger power(1);
    const BigInteger bx(x);
    for (std::size_t i = 0; i < piece.c.size(); ++i) {
        const Decimal& c = piece.c[i].exact;
        const int places = scale + c.exponent - 3 * static_cast<int>(i);
        sum = sum + BigInteger(c.mantissa) * power * BigInteger::PowerOfTen(places);
        power = power * bx;
    }
    return sum;
}

// exp(a1 (t - a2)^2) * 2^precision, t = x / 1000, lies within middle +- radius.
struct Enclosure {
    BigInteger middle;
    BigInteger radius;
};

// With q = -a1 (t - a2)^2 >= 0, exp(-q) = exp(-r)^(2^k) for r = q / 2^k <= 1/2. exp(-r) is summed
// from its series in fixed point with precision bits, every step rounded down: each term is then
// off by less than 9 units (a term's error halves at the next, and each adds under 4: two
// roundings and r's own error of under 2 units), and the tail after the first term that rounds to
// 0 is under 10 units. Squaring doubles the error and adds under 3 (the error's square is far
// below a unit).
Enclosure EncloseExponential(const Piece& piece, std::int64_t x, int precision) {
    const Decimal& a1 = piece.a1.exact;
    const Decimal& a2 = piece.a2.exact;
    const int e = std::min(-3, a2.exponent);
    const BigInteger d = BigInteger(x) * BigInteger::PowerOfTen(-3 - e) -
                         BigInteger(a2.mantissa) * BigInteger::PowerOfTen(a2.exponent - e);
    const BigInteger q = BigInteger(-a1.mantissa) * d * d;  // times 10^(a1.exponent + 2 e)
    const int q_exponent = a1.exponent + 2 * e;
    const BigInteger shifted = q.ShiftedLeft(precision);
    const BigInteger fixed = q_exponent < 0 ? shifted.DividedByPowerOfTen(-q_exponent)
                                            : shifted * BigInteger::PowerOfTen(q_exponent);
    int halvings = 0;
    const BigInteger half = BigInteger::PowerOfTwo(precision - 1);
    while (Compare(fixed.ShiftedRight(halvings), half) > 0) ++halvings;
    const BigInteger r = fixed.ShiftedRight(halvings);

    BigInteger term = BigInteger::PowerOfTwo(precision);
    BigInteger sum = term;
    std::int64_t terms = 1;
    for (std::uint32_t j = 1;; ++j) {
        term = (term * r).ShiftedRight(precision).DividedBy(j);
        if (term.Sign() == 0) break;
        sum = j % 2 == 1 ? sum - term : sum + term;
        ++terms;
    }
    std::int64_t radius = 10 * terms + 32;
    for (int i = 0; i < halvings; ++i) {
        sum = (sum * sum).ShiftedRight(precision);
        radius = 2 * radius + 3;
    }
    return {sum, BigInteger(radius)};
}

// The sign of E(t) - E(ref) - c, t and ref in thousandths of a degree, settled exactly.
// The polynomial parts are exact integers; the exponential terms are enclosed ever more narrowly
// until the enclosure excludes 0. They never make the difference exactly 0 (exp of a rational
// other than 0 is irrational, and no tabulated t or ref equals a2), so this ends.
int ExactSignOf(const Function& f, std::int64_t t, std::optional<std::int64_t> ref, Decimal c) {
    const int scale = std::max(f.scale, -c.exponent);
    const Piece& at_t = PieceAt(f, t);
    BigInteger whole = ExactPolynomial(scale, at_t, t) -
                       BigInteger(c.mantissa) * BigInteger::PowerOfTen(scale + c.exponent);
    struct Exponential {
        const Piece* piece;
        std::int64_t x;
        bool subtracted;
    };
    std::vector<Exponential> exponentials;
    if (at_t.exponential) exponentials.push_back({&at_t, t, false});
    if (ref) {
        const Piece& at_ref = PieceAt(f, *ref);
        whole = whole - ExactPolynomial(scale, at_ref, *ref);
        if (at_ref.exponential) exponentials.push_back({&at_ref, *ref, true});
    }
    if (exponentials.empty()) return whole.Sign();
    for (int precision = 256;; precision *= 2) {
        BigInteger middle = whole.ShiftedLeft(precision);
        BigInteger radius;
        for (const Exponential& e : exponentials) {
            const Decimal& a0 = e.piece->a0.exact;
            const BigInteger factor =
                BigInteger(a0.mantissa) * BigInteger::PowerOfTen(scale + a0.exponent);
            const Enclosure enclosure = EncloseExponential(*e.piece, e.x, precision);
            middle = e.subtracted ? middle - factor * enclosure.middle
                                  : middle + factor * enclosure.middle;
            radius = radius + factor.Magnitude() * enclosure.radius;
        }
        if (Compare(middle.Magnitude(), radius) > 0 || precision >= 8192) return middle.Sign();
    }
}

// The sign of E(t) - E(ref) - c / 10^4 (R(t) - c / 10^4 without ref): from the long double values
// where they are farther apart than their error bounds, else settled exactly.
int SignOf(const Function& f, std::int64_t t, std::optional<std::int64_t> ref, std::int64_t c,
           int* settled) {
    if (ref && *ref == t) return c > 0 ? -1 : (c < 0 ? 1 : 0);
    Approximation a = EvaluateAt(f, t);
    if (ref) {
        const Approximation b = EvaluateAt(f, *ref);
        const long double difference = a.value - b.value;
        a.bound += b.bound + 4 * kUnit * (std::fabs(a.value) + std::fabs(b.value));
        a.value = difference;
    }
    const long double signal = static_cast<long double>(c) / 10000;
    const long double difference = a.value - signal;
    const long double bound = a.bound + 4 * kUnit * (std::fabs(a.value) + std::fabs(signal));
    if (difference > bound) return 1;
    if (difference < -bound) return -1;
    if (settled) ++*settled;
    return ExactSignOf(f, t, ref, {c, -4});
}

// The nearest integer, a first guess only.
std::int64_t RoughlyRounded(long double x) {
    return static_cast<std::int64_t>(x < 0 ? x - 0.5L : x + 0.5L);
}

// The reference junction in thousandths of a degree, for a thermocouple; none for a resistance
// thermometer, whose ref must be 0. False when ref is not accepted.
bool ReadReference(const Function& f, std::int64_t ref_hundredths,
                   std::optional<std::int64_t>& ref) {
    if (!f.thermocouple) return ref_hundredths == 0;
    if (ref_hundredths < f.lowest || ref_hundredths > f.highest) return false;
    // Every thermocouple's E(0) is exactly 0: a junction at 0 degrees subtracts nothing.
    if (ref_hundredths != 0) ref = ref_hundredths * 10;
    return true;
}

}  // namespace

namespace standard {

std::optional<std::int64_t> SignalThousandths(const Sensor& type, std::int64_t celsius_hundredths,
                                              std::int64_t ref_hundredths, int* settled) {
    const Function* f = FunctionOf(type);
    if (!f || celsius_hundredths < f->lowest || celsius_hundredths > f->highest)
        return std::nullopt;
    std::optional<std::int64_t> ref;
    if (!ReadReference(*f, ref_hundredths, ref)) return std::nullopt;
    const std::int64_t t = celsius_hundredths * 10;
    long double guess = EvaluateAt(*f, t).value;
    if (ref) guess -= EvaluateAt(*f, *ref).value;
    // The value v lies in [n - 1/2, n + 1/2] thousandths once neither boundary is passed.
    std::int64_t n = RoughlyRounded(guess * 1000);
    for (;;) {
        const int lower = SignOf(*f, t, ref, 10 * n - 5, settled);
        if (lower < 0) {
            --n;
            continue;
        }
        const int upper = SignOf(*f, t, ref, 10 * n + 5, settled);
        if (upper > 0) {
            ++n;
            continue;
        }
        if (lower == 0 && n <= 0) return n - 1;  // v = n - 1/2 < 0: away from zero
        if (upper == 0 && n >= 0) return n + 1;  // v = n + 1/2 > 0
        return n;
    }
}

std::optional<std::int64_t> CelsiusHundredths(const Sensor& type, std::int64_t signal_thousandths,
                                              std::int64_t ref_hundredths, int* settled) {
    const Function* f = FunctionOf(type);
    // Far beyond every function's values (4 kilohms at most): none, before any arithmetic on it.
    constexpr std::int64_t kFarBeyond = 1'000'000'000'000;
    if (!f || signal_thousandths < -kFarBeyond || signal_thousandths > kFarBeyond)
        return std::nullopt;
    std::optional<std::int64_t> ref;
    if (!ReadReference(*f, ref_hundredths, ref)) return std::nullopt;
    // The signal as ten-thousandths, its scale in SignOf; E(t) increases from lo to hi.
    const std::int64_t c = signal_thousandths * 10;
    const std::int64_t lo = f->reverse_from;
    const std::int64_t hi = f->highest;
    if (SignOf(*f, lo * 10, ref, c, settled) > 0 || SignOf(*f, hi * 10, ref, c, settled) < 0)
        return std::nullopt;

    // A first guess in long double, to about a millionth of a degree: Newton's steps inside a
    // bracket that every step narrows, a halving wherever a step would leave it.
    long double target = static_cast<long double>(signal_thousandths) / 1000;
    if (ref) target += EvaluateAt(*f, *ref).value;
    long double below = static_cast<long double>(lo) / 100;
    long double above = static_cast<long double>(hi) / 100;
    long double t = (below + above) / 2;
    for (int i = 0; i < 100 && above - below > 1e-6L; ++i) {
        const Piece& piece = PieceAt(*f, t);
        const long double miss = Evaluate(piece, t).value - target;
        (miss < 0 ? below : above) = t;
        const long double slope = SlopeOf(piece, t);
        const long double step = slope > 0 ? miss / slope : 0;
        const long double next = t - step;
        if (!(next > below && next < above)) {
            t = (below + above) / 2;
            continue;
        }
        t = next;
        if (std::fabs(step) < 1e-7L) break;
    }
    std::int64_t n = std::clamp(RoughlyRounded(t * 100), lo, hi);

    // The root t lies in [n - 1/2, n + 1/2] hundredths once E there brackets the signal; at the
    // range's ends the range itself bounds it.
    for (;;) {
        int lower = -1;
        int upper = 1;
        if (n > lo) {
            lower = SignOf(*f, 10 * n - 5, ref, c, settled);
            if (lower > 0) {
                --n;
                continue;
            }
        }
        if (n < hi) {
            upper = SignOf(*f, 10 * n + 5, ref, c, settled);
            if (upper < 0) {
                ++n;
                continue;
            }
        }
        if (lower == 0 && n <= 0) return n - 1;  // t = n - 1/2 < 0: away from zero
        if (upper == 0 && n >= 0) return n + 1;  // t = n + 1/2 > 0
        return n;
    }
}

int ExactSign(const Sensor& type, std::int64_t t_thousandths, std::int64_t ref_thousandths,
              std::int64_t c_mantissa, int c_exponent) {
    const Function* f = FunctionOf(type);
    if (!f) return 0;
    std::optional<std::int64_t> ref;
    if (f->thermocouple) ref = ref_thousandths;
    return ExactSignOf(*f, t_thousandths, ref, {c_mantissa, c_exponent});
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
    return Evaluate(PieceAt(*f, celsius), celsius).value;
}

long double StandardSlope(const Sensor& type, long double celsius) {
    const Function* f = FunctionOf(type);
    if (!f) return 0;
    return SlopeOf(PieceAt(*f, celsius), celsius);
}

std::optional<std::int64_t> StandardSignalThousandths(const Sensor& type,
                                                      std::int64_t celsius_hundredths,
                                                      std::int64_t ref_hundredths) {
    return standard::SignalThousandths(type, celsius_hundredths, ref_hundredths, nullptr);
}

std::optional<std::int64_t> StandardCelsiusHundredths(const Sensor& type,
                                                      std::int64_t signal_thousandths,
                                                      std::int64_t ref_hundredths) {
    return standard::CelsiusHundredths(type, signal_thousandths, ref_hundredths, nullptr);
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
