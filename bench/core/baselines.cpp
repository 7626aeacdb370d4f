#include "baselines.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace fendu::bench {
namespace {

// Overall ranges, the same the converters check.
struct Span {
    double lo;
    double hi;
};

// clang-format off
constexpr std::array<Span, 8> kTcTemperatureSpan = {{
    {-50, 1799.9}, {-50, 1775.1}, {0, 1820}, {-150, 1372},
    {-200, 1372},  {-270, 1000},  {-210, 1200}, {-270, 400}}};
constexpr std::array<Span, 8> kTcEmfSpan = {{
    {-0.236, 19.168}, {-0.227, 21.192}, {0, 13.82},     {-4.917, 54.873},
    {-3.99, 50.084},  {-9.835, 76.373}, {-8.095, 69.553}, {-6.258, 20.872}}};
constexpr std::array<Span, 11> kRtdTemperatureSpan = {{
    {-200, 850}, {-200, 660}, {-200, 760}, {-50, 150}, {-50, 150}, {-50, 150},
    {-200, 650}, {-200, 650}, {-50, 150},  {-200, 850}, {-200, 850}}};
constexpr std::array<Span, 11> kRtdResistanceSpan = {{
    {0, 39.048},  {0, 332.791}, {0, 3636.666}, {0, 16.427},   {0, 116.427}, {0, 164.27},
    {0, 153.294}, {0, 333.247}, {0, 87.063},   {0, 1952.405}, {0, 3123.849}}};
constexpr std::array<double, 11> kRtdNominal = {10, 100, 1000, 10, 50, 100, 46, 100, 53, 500, 800};
// clang-format on

// Made-up coefficients of plausible shape: term k is of order one over the span, signs alternate
// now and then. Deterministic, so every run times the same arithmetic.
constexpr double MadeUpCoefficient(int k, double scale, int seed) {
    double power = 1.0;
    for (int i = 0; i < k; ++i) power *= scale;
    const double mantissa = 0.5 + static_cast<double>((seed * 7 + k * 13) % 17) / 16.0;
    const double sign = ((seed + k) % 3 == 0) ? -1.0 : 1.0;
    return sign * mantissa / power;
}

constexpr double Scale(Span s) {
    const double a = s.lo < 0 ? -s.lo : s.lo;
    const double b = s.hi < 0 ? -s.hi : s.hi;
    const double m = a > b ? a : b;
    return m > 1.0 ? m : 1.0;
}

// ---- the floor ---------------------------------------------------------------------------------

struct Cubic {
    double lo, hi, c0, c1, c2, c3;
};

template <std::size_t N>
constexpr std::array<Cubic, N> MakeCubics(const std::array<Span, N>& spans) {
    std::array<Cubic, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const double scale = Scale(spans[i]);
        const int seed = static_cast<int>(i);
        out[i] = {spans[i].lo,
                  spans[i].hi,
                  MadeUpCoefficient(0, scale, seed),
                  MadeUpCoefficient(1, scale, seed),
                  MadeUpCoefficient(2, scale, seed),
                  MadeUpCoefficient(3, scale, seed)};
    }
    return out;
}

constexpr auto kFloorTcForward = MakeCubics(kTcTemperatureSpan);
constexpr auto kFloorTcReverse = MakeCubics(kTcEmfSpan);
constexpr auto kFloorRtdForward = MakeCubics(kRtdTemperatureSpan);
constexpr auto kFloorRtdReverse = MakeCubics(kRtdResistanceSpan);

Value FloorCubic(const Cubic& c, double x) {
    if (x < c.lo || x > c.hi) return {true, 0.0};
    const double p = (x * c.c2) * x;
    const double q = x * c.c1 + c.c0;
    const double r = ((x * c.c3) * x) * x;
    return {false, (p + q) + r};
}

// ---- the reference style -----------------------------------------------------------------------

struct Poly9 {
    double hi;  // upper end of the range; ranges follow one another in ascending order
    std::array<double, 10> c;
    bool exponential;  // adds a0 * exp(a1 * (x - a2)^2)
};

struct RefType {
    Span span;
    int count;
    std::array<Poly9, 4> ranges;
};

constexpr double kExpA0 = 0.1185976;
constexpr double kExpA1 = -1.183432e-4;
constexpr double kExpA2 = 126.9686;

constexpr Poly9 MakePoly9(double hi, double scale, int seed, bool exponential) {
    Poly9 p{hi, {}, exponential};
    for (int k = 0; k < 10; ++k)
        p.c[static_cast<std::size_t>(k)] = MadeUpCoefficient(k, scale, seed);
    return p;
}

// Splits the span at the given inner points (ascending, up to three).
constexpr RefType MakeRefType(Span span, std::array<double, 3> splits, int count, int seed,
                              int exponential_range) {
    RefType t{span, count, {}};
    const double scale = Scale(span);
    for (int i = 0; i < count; ++i) {
        const double hi = i + 1 < count ? splits[static_cast<std::size_t>(i)] : span.hi;
        t.ranges[static_cast<std::size_t>(i)] =
            MakePoly9(hi, scale, seed * 5 + i, i == exponential_range);
    }
    return t;
}

constexpr int kNone = -1;

// clang-format off
constexpr std::array<RefType, 8> kRefTcForward = {{
    MakeRefType(kTcTemperatureSpan[0], {600, 1400, 0}, 3, 0, kNone),
    MakeRefType(kTcTemperatureSpan[1], {600, 1400, 0}, 3, 1, kNone),
    MakeRefType(kTcTemperatureSpan[2], {700, 0, 0},    2, 2, kNone),
    MakeRefType(kTcTemperatureSpan[3], {0, 0, 0},      2, 3, 1),  // K: the exponential term above 0
    MakeRefType(kTcTemperatureSpan[4], {0, 0, 0},      2, 4, kNone),
    MakeRefType(kTcTemperatureSpan[5], {0, 0, 0},      2, 5, kNone),
    MakeRefType(kTcTemperatureSpan[6], {760, 0, 0},    2, 6, kNone),
    MakeRefType(kTcTemperatureSpan[7], {0, 0, 0},      2, 7, kNone)}};
constexpr std::array<RefType, 8> kRefTcReverse = {{
    MakeRefType(kTcEmfSpan[0], {1.9, 10.3, 17.5}, 4, 10, kNone),
    MakeRefType(kTcEmfSpan[1], {1.9, 11.3, 19.7}, 4, 11, kNone),
    MakeRefType(kTcEmfSpan[2], {2.4, 0, 0},       2, 12, kNone),
    MakeRefType(kTcEmfSpan[3], {0, 20.6, 0},      3, 13, kNone),
    MakeRefType(kTcEmfSpan[4], {0, 20.6, 0},      3, 14, kNone),
    MakeRefType(kTcEmfSpan[5], {0, 0, 0},         2, 15, kNone),
    MakeRefType(kTcEmfSpan[6], {0, 42.9, 0},      3, 16, kNone),
    MakeRefType(kTcEmfSpan[7], {0, 0, 0},         2, 17, kNone)}};
// clang-format on

template <std::size_t N>
constexpr std::array<RefType, N> MakeRefRtd(const std::array<Span, N>& spans,
                                            const std::array<double, N>& split, int seed) {
    std::array<RefType, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = MakeRefType(spans[i], {split[i], 0, 0}, 2, seed + static_cast<int>(i), kNone);
    }
    return out;
}

constexpr std::array<double, 11> kZeroDegrees = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr auto kRefRtdForward = MakeRefRtd(kRtdTemperatureSpan, kZeroDegrees, 20);
constexpr auto kRefRtdReverse = MakeRefRtd(kRtdResistanceSpan, kRtdNominal, 40);

double Horner9(const Poly9& p, double x) {
    double s = p.c[9];
    for (int k = 8; k >= 0; --k) s = s * x + p.c[static_cast<std::size_t>(k)];
    if (p.exponential) {
        const double d = x - kExpA2;
        s = s + kExpA0 * std::exp(kExpA1 * (d * d));
    }
    return s;
}

// The range test, then the first range whose upper end holds x.
Value Reference(const RefType& t, double x) {
    if (x < t.span.lo || x > t.span.hi) return {true, 0.0};
    for (int i = 0; i < t.count; ++i) {
        const Poly9& p = t.ranges[static_cast<std::size_t>(i)];
        if (x <= p.hi) return {false, Horner9(p, x)};
    }
    return {false, 0.0};
}

std::size_t Index(TcType type) { return static_cast<std::size_t>(type); }
std::size_t Index(RtdType type) { return static_cast<std::size_t>(type); }

bool ReadNumber(std::string_view text, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

}  // namespace

Value FloorTcTemperatureToEmf(TcType type, double t) {
    return FloorCubic(kFloorTcForward[Index(type)], t);
}

Value FloorTcEmfToTemperature(TcType type, std::string_view emf_text) {
    double e = 0.0;
    if (!ReadNumber(emf_text, e)) return {true, 0.0};
    return FloorCubic(kFloorTcReverse[Index(type)], e);
}

Value FloorRtdTemperatureToResistance(RtdType type, double t) {
    return FloorCubic(kFloorRtdForward[Index(type)], t);
}

Value FloorRtdResistanceToTemperature(RtdType type, double r) {
    return FloorCubic(kFloorRtdReverse[Index(type)], r);
}

Value ReferenceTcTemperatureToEmf(TcType type, double t) {
    Value v = Reference(kRefTcForward[Index(type)], t);
    if (!v.out_of_range) v.value = std::floor(v.value * 1000.0) / 1000.0;
    return v;
}

Value ReferenceTcEmfToTemperature(std::string_view type_text, std::string_view emf_text,
                                  bool emf_box_active) {
    static constexpr std::array<std::string_view, 8> kNames = {"S", "R", "B", "K",
                                                               "N", "E", "J", "T"};
    std::size_t type = kNames.size();
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (type_text == kNames[i]) {
            type = i;
            break;
        }
    }
    if (type == kNames.size() || !emf_box_active) return {true, 0.0};
    double e = 0.0;
    if (!ReadNumber(emf_text, e)) return {true, 0.0};
    Value v = Reference(kRefTcReverse[type], e);
    if (!v.out_of_range) v.value = std::floor(v.value * 100.0) / 100.0;
    return v;
}

Value ReferenceRtdTemperatureToResistance(RtdType type, double t) {
    return Reference(kRefRtdForward[Index(type)], t);
}

Value ReferenceRtdResistanceToTemperature(RtdType type, double r) {
    if (type == RtdType::Pt10 && r <= 0.0) return {true, 0.0};
    return Reference(kRefRtdReverse[Index(type)], r);
}

}  // namespace fendu::bench
