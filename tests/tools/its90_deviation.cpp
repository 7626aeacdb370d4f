// How far the shown digits lie from the ITS-90 reference functions of IEC 60584-1, per
// thermocouple type, and how far the two directions of the window lie from each other, per type
// of both families. Prints the tables of the README's "Accuracy" section; not part of the program.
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
#include "tables.h"
#include "two_way.h"

namespace {

using fendu::TcType;
using Real = long double;

// One range of a reference function: E = sum c[i] t^i in millivolts (t in degrees Celsius), for
// K above 0 degrees plus a0 exp(a1 (t - a2)^2).
struct Piece {
    double from;
    double to;
    std::vector<Real> c;
    Real a0 = 0, a1 = 0, a2 = 0;
};

// The published coefficients, lowest power first, per type in list order.
const std::vector<Piece>& Reference(TcType type) {
    // clang-format off
    static const std::array<std::vector<Piece>, 8> pieces = {{
        // S
        {{-50, 1064.18, {0, 0.540313308631e-02L, 0.125934289740e-04L, -0.232477968689e-07L, 0.322028823036e-10L, -0.331465196389e-13L, 0.255744251786e-16L, -0.125068871393e-19L, 0.271443176145e-23L}},
         {1064.18, 1664.5, {0.132900444085e+01L, 0.334509311344e-02L, 0.654805192818e-05L, -0.164856259209e-08L, 0.129989605174e-13L}},
         {1664.5, 1768.1, {0.146628232636e+03L, -0.258430516752e+00L, 0.163693574641e-03L, -0.330439046987e-07L, -0.943223690612e-14L}}},
        // R
        {{-50, 1064.18, {0, 0.528961729765e-02L, 0.139166589782e-04L, -0.238855693017e-07L, 0.356916001063e-10L, -0.462347666298e-13L, 0.500777441034e-16L, -0.373105886191e-19L, 0.157716482367e-22L, -0.281038625251e-26L}},
         {1064.18, 1664.5, {0.295157925316e+01L, -0.252061251332e-02L, 0.159564501865e-04L, -0.764085947576e-08L, 0.205305291024e-11L, -0.293359668173e-15L}},
         {1664.5, 1768.1, {0.152232118209e+03L, -0.268819888545e+00L, 0.171280280471e-03L, -0.345895706453e-07L, -0.934633971046e-14L}}},
        // B
        {{0, 630.615, {0, -0.246508183460e-03L, 0.590404211710e-05L, -0.132579316360e-08L, 0.156682919010e-11L, -0.169445292400e-14L, 0.629903470940e-18L}},
         {630.615, 1820, {-0.389381686210e+01L, 0.285717474700e-01L, -0.848851047850e-04L, 0.157852801640e-06L, -0.168353448640e-09L, 0.111097940130e-12L, -0.445154310330e-16L, 0.989756408210e-20L, -0.937913302890e-24L}}},
        // K
        {{-270, 0, {0, 0.394501280250e-01L, 0.236223735980e-04L, -0.328589067840e-06L, -0.499048287770e-08L, -0.675090591730e-10L, -0.574103274280e-12L, -0.310888728940e-14L, -0.104516093650e-16L, -0.198892668780e-19L, -0.163226974860e-22L}},
         {0, 1372, {-0.176004136860e-01L, 0.389212049750e-01L, 0.185587700320e-04L, -0.994575928740e-07L, 0.318409457190e-09L, -0.560728448890e-12L, 0.560750590590e-15L, -0.320207200030e-18L, 0.971511471520e-22L, -0.121047212750e-25L},
          0.118597600000e+00L, -0.118343200000e-03L, 0.126968600000e+03L}},
        // N
        {{-270, 0, {0, 0.261591059620e-01L, 0.109574842280e-04L, -0.938411115540e-07L, -0.464120397590e-10L, -0.263033577160e-11L, -0.226534380030e-13L, -0.760893007910e-16L, -0.934196678350e-19L}},
         {0, 1300, {0, 0.259293946010e-01L, 0.157101418800e-04L, 0.438256272370e-07L, -0.252611697940e-09L, 0.643118193390e-12L, -0.100634715190e-14L, 0.997453389920e-18L, -0.608632456070e-21L, 0.208492293390e-24L, -0.306821961510e-28L}}},
        // E
        {{-270, 0, {0, 0.586655087080e-01L, 0.454109771240e-04L, -0.779980486860e-06L, -0.258001608430e-07L, -0.594525830570e-09L, -0.932140586670e-11L, -0.102876055340e-12L, -0.803701236210e-15L, -0.439794973910e-17L, -0.164147763550e-19L, -0.396736195160e-22L, -0.558273287210e-25L, -0.346578420130e-28L}},
         {0, 1000, {0, 0.586655087100e-01L, 0.450322755820e-04L, 0.289084072120e-07L, -0.330568966520e-09L, 0.650244032700e-12L, -0.191974955040e-15L, -0.125366004970e-17L, 0.214892175690e-20L, -0.143880417820e-23L, 0.359608994810e-27L}}},
        // J
        {{-210, 760, {0, 0.503811878150e-01L, 0.304758369300e-04L, -0.856810657200e-07L, 0.132281952950e-09L, -0.170529583370e-12L, 0.209480906970e-15L, -0.125383953360e-18L, 0.156317256970e-22L}},
         {760, 1200, {0.296456256810e+03L, -0.149761277860e+01L, 0.317871039240e-02L, -0.318476867010e-05L, 0.157208190040e-08L, -0.306913690560e-12L}}},
        // T
        {{-270, 0, {0, 0.387481063640e-01L, 0.441944343470e-04L, 0.118443231050e-06L, 0.200329735540e-07L, 0.901380195590e-09L, 0.226511565930e-10L, 0.360711542050e-12L, 0.384939398830e-14L, 0.282135219250e-16L, 0.142515947790e-18L, 0.487686622860e-21L, 0.107955392700e-23L, 0.139450270620e-26L, 0.797951539270e-30L}},
         {0, 400, {0, 0.387481063640e-01L, 0.332922278800e-04L, 0.206182434040e-06L, -0.218822568460e-08L, 0.109968809280e-10L, -0.308157587720e-13L, 0.454791352900e-16L, -0.275129016730e-19L}}},
    }};
    // clang-format on
    return pieces[static_cast<std::size_t>(type)];
}

double ReferenceFrom(TcType type) { return Reference(type).front().from; }
double ReferenceTo(TcType type) { return Reference(type).back().to; }

// The reference EMF in millivolts; t within [ReferenceFrom, ReferenceTo].
Real ReferenceEmf(TcType type, Real t) {
    const auto& pieces = Reference(type);
    const Piece* piece = &pieces.back();
    for (const Piece& p : pieces) {
        if (t <= p.to) {
            piece = &p;
            break;
        }
    }
    Real sum = 0;
    for (auto c = piece->c.rbegin(); c != piece->c.rend(); ++c) sum = sum * t + *c;
    if (piece->a0 != 0) sum += piece->a0 * std::exp(piece->a1 * (t - piece->a2) * (t - piece->a2));
    return sum;
}

Real ReferenceSlope(TcType type, Real t) {
    const Real h = 1e-4L;
    return (ReferenceEmf(type, t + h) - ReferenceEmf(type, t - h)) / (2 * h);
}

// Where the reference rises from (B falls to its lowest near 21 degrees first).
Real RisingFrom(TcType type) {
    Real lowest = ReferenceFrom(type);
    for (Real t = lowest; t < ReferenceFrom(type) + 60; t += 0.01L)
        if (ReferenceEmf(type, t) < ReferenceEmf(type, lowest)) lowest = t;
    return lowest;
}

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
