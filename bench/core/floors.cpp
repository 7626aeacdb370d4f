#include "floors.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

// The core's own tables and the rule of the rows that invert their forward rows, private to the
// core: the floors use the same bounds, coefficients and inverse.
#include "conversions.h"
#include "inverse.h"
#include "segments.h"

namespace fendu::bench {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr double NextUp(double v) {
    if (v == 0.0) return std::numeric_limits<double>::denorm_min();
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return std::bit_cast<double>(v > 0.0 ? bits + 1 : bits - 1);
}

// One row as the floor needs it.
struct Row {
    std::array<double, 7> c{};
    double scale = 1000.0;  // temperature to EMF: 1 where the row gives whole microvolts
    double tenth = 0.0;     // EMF to temperature: 0.1 where the row adds it last
    bool inverse = false;   // a reverse row that inverts the type's forward rows
    Range search = {};      // the temperatures such a row's inverse searches
};

constexpr std::array<double, 7> Coefficients(const Cubic& c) { return {c.c0, c.c1, c.c2, c.c3}; }

constexpr Row RowOf(const TcForwardSegment& s) {
    return {s.c, s.unit == EmfUnit::kMicrovolts ? 1.0 : 1000.0, 0.0, false, {}};
}
constexpr Row RowOf(const TcReverseSegment& s) {
    return {Coefficients(s.c), 1000.0, s.rule == TcReverseRule::kCubicPlusTenth ? 0.1 : 0.0,
            s.rule == TcReverseRule::kInverseOfForward, s.search};
}
constexpr Row RowOf(const RtdForwardSegment& s) {
    return {Coefficients(s.c), 1000.0, 0.0, false, {}};
}
constexpr Row RowOf(const RtdReverseSegment& s) {
    return {Coefficients(s.c), 1000.0, 0.0, s.rule == RtdReverseRule::kInverseOfForward, s.search};
}

// The rows of one type: row i holds the inputs from start[i] up to start[i + 1]; past the last
// row the starts are infinite.
template <std::size_t K>
struct TypeRows {
    std::array<double, K> start{};
    std::array<Row, K> row{};
};

// The smallest double the row holds.
template <typename Segment>
constexpr double Start(const Segment& segment) {
    if (!segment.lower.present) return -kInf;
    return segment.lower.inclusive ? segment.lower.value : NextUp(segment.lower.value);
}

template <std::size_t K, typename Segment>
constexpr TypeRows<K> MakeRows(std::span<const Segment> segments) {
    if (segments.size() > K) throw std::logic_error("more rows than the floor holds");
    TypeRows<K> rows{};
    rows.start.fill(kInf);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        rows.start[i] = Start(segments[i]);
        rows.row[i] = RowOf(segments[i]);
    }
    return rows;
}

template <std::size_t K, typename Sensor, std::size_t M, typename RowsOf>
constexpr std::array<TypeRows<K>, M> ByType(const std::array<Sensor, M>& types, RowsOf rows_of) {
    std::array<TypeRows<K>, M> all{};
    for (Sensor type : types) all[static_cast<std::size_t>(type)] = MakeRows<K>(rows_of(type));
    return all;
}

constexpr auto kTcForward = ByType<5>(kTcTypes, [](TcType t) { return TcSegmentsOf(t).forward; });
constexpr auto kTcReverse = ByType<9>(kTcTypes, [](TcType t) { return TcSegmentsOf(t).reverse; });
constexpr auto kRtdForward =
    ByType<4>(kRtdTypes, [](RtdType t) { return RtdSegmentsOf(t).forward; });
constexpr auto kRtdReverse =
    ByType<3>(kRtdTypes, [](RtdType t) { return RtdSegmentsOf(t).reverse; });

// The row that holds x: how many of the later rows start at or below x. No branch.
template <std::size_t K>
const Row& Pick(const TypeRows<K>& rows, double x) {
    std::size_t i = 0;
    for (std::size_t k = 1; k < K; ++k) i += static_cast<std::size_t>(x >= rows.start[k]);
    return rows.row[i];
}

// Temperature to EMF: s = c0 + c1 t, then each further term ck t ... t added, up to t^Degree.
template <int Degree>
double Forward(const std::array<double, 7>& c, double t) {
    double s = c[0];
    for (int k = 1; k <= Degree; ++k) {
        double term = c[static_cast<std::size_t>(k)] * t;
        for (int power = 1; power < k; ++power) term = term * t;
        s = s + term;
    }
    return s;
}

// Both RTD directions.
double RtdCubic(const std::array<double, 7>& c, double x) {
    const double p = (x * c[2]) * x;
    const double q = x * c[1] + c[0];
    const double r = ((x * c[3]) * x) * x;
    return (p + q) + r;
}

// A reverse row that inverts its type's forward rows: the type's forward conversion uncut, as
// the core's inverse searches it (the picked row is the last that holds t, the first below the
// rows and the last above them), inverted by the core's own rule.
template <std::size_t K, typename Value>
double Inverse(const TypeRows<K>& forward, const Row& row, Range accepted, double y,
               const Value& value) {
    const auto f = [&forward, &value](double t) { return value(Pick(forward, t).c, t); };
    return InverseOfForward(f, row.search, accepted, y);
}

bool In(const Range& range, double x) { return x >= range.lowest && x <= range.highest; }

std::size_t Index(TcType type) { return static_cast<std::size_t>(type); }
std::size_t Index(RtdType type) { return static_cast<std::size_t>(type); }

// The whole text as a number, or none.
std::optional<double> Read(std::string_view text) {
    double x = 0.0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, x);
    if (error != std::errc() || end != last) return std::nullopt;
    return x;
}

// A cut value with its decimals; zero without a sign.
Shown Text(double cut, int decimals) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), cut + 0.0,
                                       std::chars_format::fixed, decimals);
    return {false, std::string(buffer.data(), written.ptr)};
}

const Shown kOutOfRange{true, {}};
const Shown kNothing{false, {}};

}  // namespace

Shown FloorCelsiusToEmf(TcType type, std::string_view celsius_text) {
    const std::optional<double> read = Read(celsius_text);
    if (!read) return kNothing;
    const double t = std::nearbyint(*read);
    if (!In(kTcTypeInfo[Index(type)].temperature, t)) return kOutOfRange;
    if (type == TcType::B && t == 50.0) return {false, std::string(kBAtFiftyText)};
    const TypeRows<5>& rows = kTcForward[Index(type)];
    if (!(t >= rows.start[0])) return kNothing;  // B below 50 degrees
    const Row& row = Pick(rows, t);
    // S to t^6 (its first row needs every term; the others hold zeros there), the rest cubics.
    const double s = type == TcType::S ? Forward<6>(row.c, t) : Forward<3>(row.c, t);
    return Text(std::floor(s * row.scale) / 1000.0, 3);
}

Shown FloorEmfToCelsius(TcType type, std::string_view emf_text) {
    const std::optional<double> read = Read(emf_text);
    if (!read) return kNothing;
    const double e = *read;
    const TcTypeInfo& info = kTcTypeInfo[Index(type)];
    if (!In(info.emf, e)) return kOutOfRange;
    const TypeRows<9>& rows = kTcReverse[Index(type)];
    if (!(e >= rows.start[0])) return kNothing;  // B below 0.001 mV
    const Row& row = Pick(rows, e);
    if (row.inverse) {
        // B, N, E and T at their low end, whose forward rows are cubics.
        const double t = Inverse(kTcForward[Index(type)], row, info.temperature, e, Forward<3>);
        return Text(std::floor(t * 100.0) / 100.0, 2);
    }
    const auto& c = row.c;
    double s = c[1] * e + c[0];
    s = s + (c[2] * e) * e;
    s = s + ((c[3] * e) * e) * e;
    s = s + row.tenth;
    return Text(std::floor(s * 100.0) / 100.0, 2);
}

Shown FloorCelsiusToOhms(RtdType type, std::string_view celsius_text) {
    const RtdTypeInfo& info = kRtdTypeInfo[Index(type)];
    if (celsius_text.empty())
        return info.nominal_on_empty ? Shown{false, std::string(info.nominal_text)} : kNothing;
    const std::optional<double> t = Read(celsius_text);
    if (!t) return kNothing;
    if (!(*t >= info.t_lowest && *t <= info.t_highest)) return kOutOfRange;
    const double ohms = RtdCubic(Pick(kRtdForward[Index(type)], *t).c, *t);
    return Text(std::floor(ohms * 1000.0) / 1000.0, 3);
}

Shown FloorOhmsToCelsius(RtdType type, std::string_view ohms_text) {
    const RtdTypeInfo& info = kRtdTypeInfo[Index(type)];
    if (ohms_text.empty()) {
        return info.empty_resistance_text ? Shown{false, std::string(*info.empty_resistance_text)}
                                          : kNothing;
    }
    const std::optional<double> read = Read(ohms_text);
    if (!read) return kNothing;
    const double r = *read;
    const bool above_lowest = info.r_lowest_accepted ? r >= info.r_lowest : r > info.r_lowest;
    if (!(above_lowest && r <= info.r_highest)) return kOutOfRange;
    const TypeRows<3>& rows = kRtdReverse[Index(type)];
    if (!(r >= rows.start[0])) return kNothing;  // below the first row
    const Row& row = Pick(rows, r);
    const double t = row.inverse ? Inverse(kRtdForward[Index(type)], row,
                                           {info.t_lowest, info.t_highest}, r, RtdCubic)
                                 : RtdCubic(row.c, r);
    return Text(std::floor(t * 100.0) / 100.0, 3);
}

}  // namespace fendu::bench
