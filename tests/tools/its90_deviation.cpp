// How far the shown digits lie from the ITS-90 reference functions of IEC 60584-1 (the core's
// standard functions, fendu/standard.h), per thermocouple type, and how far the two directions of
// the window lie from each other, per type of both families. Prints the tables of the README's
// "Accuracy" section; not part of the program.
//
//   its90_deviation           the tables, in Markdown
//   its90_deviation --check   only checks the reference functions against printed table values
//
// Forward: every whole degree the window converts, within the reference function's range: the
// shown EMF minus the reference EMF, in microvolts and as degrees (divided by the reference's
// slope there). Reverse: every thousandth of a millivolt the window converts: the shown
// temperature minus the reference temperature of that EMF (the reference function inverted by
// bisection). Two-way: a temperature converted and its shown signal converted back (two_way.h).
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "fendu/standard.h"
#include "tables.h"
#include "two_way.h"

namespace {

using fendu::TcType;
using Real = long double;

// The reference function's range, its EMF in millivolts and its slope: the core's standard
// function (fendu/standard.h), evaluated unrounded.
fendu::StandardFunction Standard(TcType type) { return *fendu::FindStandard(type); }

double ReferenceFrom(TcType type) { return Standard(type).temperature.lowest; }
double ReferenceTo(TcType type) { return Standard(type).temperature.highest; }

Real ReferenceEmf(TcType type, Real t) { return fendu::StandardValue(type, t); }
Real ReferenceSlope(TcType type, Real t) { return fendu::StandardSlope(type, t); }

// Where the reference rises from (B falls to its lowest near 21 degrees first).
Real RisingFrom(TcType type) { return Standard(type).reverse_from; }

// The reference temperature of an EMF, where the reference, rising from `from`, reaches it.
bool ReferenceTemperature(TcType type, Real from, Real emf, Real& t) {
    Real lo = from;
    Real hi = ReferenceTo(type);
    if (emf < ReferenceEmf(type, lo) || emf > ReferenceEmf(type, hi)) return false;
    for (int i = 0; i < 200; ++i) {
        const Real mid = (lo + hi) / 2;
        (ReferenceEmf(type, mid) < emf ? lo : hi) = mid;
    }
    t = (lo + hi) / 2;
    return true;
}

std::string Name(TcType type) { return std::string(fendu::TypeData(type).name); }

// Printed table values (millivolts, to the microvolt) the reference must reproduce.
bool CheckReference() {
    struct Value {
        TcType type;
        double t;
        double mv;
    };
    const Value values[] = {
        {TcType::K, 100, 4.096},   {TcType::K, 1000, 41.276}, {TcType::K, -100, -3.554},
        {TcType::J, 100, 5.269},   {TcType::J, -200, -7.890}, {TcType::E, 100, 6.319},
        {TcType::E, -200, -8.825}, {TcType::T, 100, 4.279},   {TcType::T, -200, -5.603},
        {TcType::N, 100, 2.774},   {TcType::N, -200, -3.990}, {TcType::S, 1000, 9.587},
        {TcType::R, 1000, 10.506}, {TcType::B, 1000, 4.834},  {TcType::B, 1820, 13.820},
        {TcType::S, 1768, 18.693}, {TcType::R, 1768, 21.101}, {TcType::J, 1200, 69.553},
        {TcType::K, 1372, 54.886}, {TcType::E, 1000, 76.373}, {TcType::T, 400, 20.872},
    };
    bool ok = true;
    for (const Value& v : values) {
        const Real emf = ReferenceEmf(v.type, v.t);
        if (std::fabs(static_cast<double>(emf) - v.mv) > 0.0005) {
            std::printf("reference %s at %g gives %.6f, the table %.3f\n", Name(v.type).c_str(),
                        v.t, static_cast<double>(emf), v.mv);
            ok = false;
        }
    }
    return ok;
}

// Numbers as text, locale-free: with a sign and a fixed number of decimals, or shortest.
std::string Fixed(double v, int decimals) {
    char buffer[64];
    char* first = buffer;
    if (v >= 0) *first++ = '+';
    const auto end =
        std::to_chars(first, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    return std::string(buffer, end.ptr);
}

std::string Plain(double v) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end.ptr);
}

// The largest deviation by magnitude and where it was found.
struct Worst {
    double value = 0;
    double at = 0;
    double extra = 0;  // a second figure at the same place (microvolts for the forward column)
    void Take(double v, double where, double second = 0) {
        if (std::fabs(v) > std::fabs(value)) {
            value = v;
            at = where;
            extra = second;
        }
    }
};

struct TcFigures {
    Worst forward;  // degrees, with microvolts
    Worst reverse;  // degrees, at millivolts
    Worst two_way;  // degrees, at degrees
    Worst reverse_segment[10];
    Worst two_way_segment[10];
};

TcFigures Measure(TcType type) {
    TcFigures f;
    const fendu::Range range = fendu::TypeData(type).temperature;
    const double from = std::max(range.lowest, ReferenceFrom(type));
    const double to = std::min(range.highest, ReferenceTo(type));
    for (double t = std::ceil(from); t <= to; t += 1.0) {
        const fendu::BoxUpdate update = fendu::CelsiusToEmf(type, fendu::test::Typed(t));
        if (update.kind != fendu::BoxUpdate::Kind::kWrite) continue;
        const double shown = *fendu::TextToDouble(update.writes.back().text);
        const Real dv = shown - ReferenceEmf(type, t);
        f.forward.Take(static_cast<double>(dv / ReferenceSlope(type, t)), t,
                       static_cast<double>(dv * 1000));
    }
    const fendu::Range emf = fendu::TypeData(type).signal;
    const auto rows = fendu::TablesOf(type).reverse;
    const Real rising_from = RisingFrom(type);
    for (long uv = std::lround(emf.lowest * 1000); uv <= std::lround(emf.highest * 1000); ++uv) {
        const std::string text = Fixed(static_cast<double>(uv) / 1000.0, 3);
        const std::optional<double> shown = fendu::test::LastValue(fendu::EmfToCelsius(type, text));
        if (!shown) continue;
        const double e = *fendu::TextToDouble(text);
        Real t_ref = 0;
        if (!ReferenceTemperature(type, rising_from, e, t_ref)) continue;
        const double d = *shown - static_cast<double>(t_ref);
        f.reverse.Take(d, e);
        const int segment = fendu::test::SegmentHolding(rows, e);
        f.reverse_segment[segment].Take(d, e);
    }
    fendu::test::WalkTcTwoWay(type, [&](const fendu::test::TwoWayPoint& point) {
        if (!point.back) return;
        f.two_way.Take(*point.back - point.t, point.t);
        f.two_way_segment[point.segment].Take(*point.back - point.t, point.t);
    });
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check_only = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    if (!CheckReference()) return 1;
    if (check_only) return 0;

    std::printf(
        "| Type | Forward, worst (°C, µV) at °C | Reverse, worst (°C) at mV | Two-way, worst "
        "(°C) at °C |\n|---|---|---|---|\n");
    std::vector<TcFigures> figures;
    for (TcType type : fendu::kTcTypes) {
        const TcFigures f = Measure(type);
        figures.push_back(f);
        std::printf("| %s | %s (%s µV) at %s | %s at %s | %s at %s |\n", Name(type).c_str(),
                    Fixed(f.forward.value, 2).c_str(), Fixed(f.forward.extra, 0).c_str(),
                    Plain(f.forward.at).c_str(), Fixed(f.reverse.value, 2).c_str(),
                    Plain(f.reverse.at).c_str(), Fixed(f.two_way.value, 2).c_str(),
                    Plain(f.two_way.at).c_str());
    }

    std::printf("\n| Type | Two-way, worst (°C) at °C |\n|---|---|\n");
    for (fendu::RtdType type : fendu::kRtdTypes) {
        Worst two_way;
        fendu::test::WalkRtdTwoWay(type, [&](const fendu::test::TwoWayPoint& point) {
            if (point.back) two_way.Take(*point.back - point.t, point.t);
        });
        std::printf("| %s | %s at %s |\n", std::string(fendu::TypeData(type).name).c_str(),
                    Fixed(two_way.value, 2).c_str(), Plain(two_way.at).c_str());
    }

    std::printf("\nPer EMF-to-temperature segment: reverse (°C at mV), two-way (°C at °C)\n");
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const TcType type = fendu::kTcTypes[i];
        for (const auto& row : fendu::TablesOf(type).reverse) {
            const auto n = static_cast<std::size_t>(row.number);
            const bool inverse = row.rule == fendu::Rule::kInverseOfForward;
            std::printf("%s%d%s  %s at %s   %s at %s\n", Name(type).c_str(), row.number,
                        inverse ? " (inverse)" : "",
                        Fixed(figures[i].reverse_segment[n].value, 2).c_str(),
                        Plain(figures[i].reverse_segment[n].at).c_str(),
                        Fixed(figures[i].two_way_segment[n].value, 2).c_str(),
                        Plain(figures[i].two_way_segment[n].at).c_str());
        }
    }
    return 0;
}
