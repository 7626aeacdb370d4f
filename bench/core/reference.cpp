#include "reference.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace fendu::bench {
namespace {

// Overall ranges, those of the catalogues.
struct Span {
    double lo;
    double hi;
};

constexpr std::array<Span, 8> TcSpans(Range TypeInfo::*which) {
    std::array<Span, 8> spans{};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Range range = kTcTypeInfo[i].*which;
        spans[i] = {range.lowest, range.highest};
    }
    return spans;
}

constexpr std::array<Span, 11> RtdSpans(bool resistance) {
    std::array<Span, 11> spans{};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const TypeInfo& info = kRtdTypeInfo[i];
        spans[i] = resistance ? Span{info.signal.lowest, info.signal.highest}
                              : Span{info.temperature.lowest, info.temperature.highest};
    }
    return spans;
}

constexpr auto kTcTemperatureSpan = TcSpans(&TypeInfo::temperature);
constexpr auto kTcEmfSpan = TcSpans(&TypeInfo::signal);
constexpr auto kRtdTemperatureSpan = RtdSpans(false);
constexpr auto kRtdResistanceSpan = RtdSpans(true);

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

struct Value {
    bool out_of_range = false;
    double value = 0.0;
};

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

// The nominal resistances (ohms at 0 degrees), where the reverse ranges split.
std::array<double, 11> Nominals() {
    std::array<double, 11> nominal{};
    for (std::size_t i = 0; i < nominal.size(); ++i) {
        const std::string_view text = kRtdTypeInfo[i].nominal_text;
        std::from_chars(text.data(), text.data() + text.size(), nominal[i]);
    }
    return nominal;
}

constexpr std::array<double, 11> kZeroDegrees = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr auto kRefRtdForward = MakeRefRtd(kRtdTemperatureSpan, kZeroDegrees, 20);
const auto kRefRtdReverse = MakeRefRtd(kRtdResistanceSpan, Nominals(), 40);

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

// The entry as a double, whole text or nothing.
bool ReadNumber(std::string_view text, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

// The value cut to `decimals` places and written with exactly that many; out of range passed on.
Shown Show(Value v, int decimals) {
    if (v.out_of_range) return {true, {}};
    const double scale = decimals == 3 ? 1000.0 : 100.0;
    const double cut = std::floor(v.value * scale) / scale;
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), cut,
                                       std::chars_format::fixed, decimals);
    return {false, std::string(buffer.data(), written.ptr)};
}

// Reads the entry (rounded to whole degrees when asked), converts and shows it; a text that is no
// number shows nothing.
template <typename Convert>
Shown Entry(std::string_view text, bool whole_degrees, int decimals, Convert convert) {
    double x = 0.0;
    if (!ReadNumber(text, x)) return {};
    if (whole_degrees) x = std::nearbyint(x);
    return Show(convert(x), decimals);
}

}  // namespace

Shown ReferenceCelsiusToEmf(TcType type, std::string_view celsius_text) {
    return Entry(celsius_text, true, 3,
                 [type](double t) { return Reference(kRefTcForward[Index(type)], t); });
}

Shown ReferenceEmfToCelsius(TcType type, std::string_view emf_text) {
    return Entry(emf_text, false, 2,
                 [type](double e) { return Reference(kRefTcReverse[Index(type)], e); });
}

Shown ReferenceCelsiusToOhms(RtdType type, std::string_view celsius_text) {
    return Entry(celsius_text, false, 3,
                 [type](double t) { return Reference(kRefRtdForward[Index(type)], t); });
}

Shown ReferenceOhmsToCelsius(RtdType type, std::string_view ohms_text) {
    return Entry(ohms_text, false, 3, [type](double r) {
        if (type == RtdType::Pt10 && r <= 0.0) return Value{true, 0.0};
        return Reference(kRefRtdReverse[Index(type)], r);
    });
}

}  // namespace fendu::bench
