#include "fendu/its90.h"

#include <cmath>
#include <cstddef>

#include "own_functions.h"

namespace fendu::its90 {
namespace {

using dd::DD;
using dd::Make;

// clang-format off
// The constants of the reference functions, ITS-90 Table 4 (its-90.com/tables.html), written as
// tabulated; checked digit by digit against a second, independent transcription of Table 4.
constexpr double kA[13] = {-2.13534729, 3.18324720, -1.80143597, 0.71727204, 0.50344027,
                           -0.61899395, -0.05332322, 0.28021362, 0.10715224, -0.29302865,
                           0.04459872, 0.11868632, -0.05248134};
constexpr double kB[16] = {0.183324722, 0.240975303, 0.209108771, 0.190439972, 0.142648498,
                           0.077993465, 0.012475611, -0.032267127, -0.075291522, -0.056470670,
                           0.076201285, 0.123893204, -0.029201193, -0.091173542, 0.001317696,
                           0.026025526};
constexpr double kC[10] = {2.78157254, 1.64650916, -0.13714390, -0.00649767, -0.00234444,
                           0.00511868, 0.00187982, -0.00204472, -0.00046122, 0.00045724};
constexpr double kD[10] = {439.932854, 472.41802, 37.684494, 7.472018, 2.920828, 0.005184,
                           -0.963864, -0.188732, 0.191203, 0.049025};

// ITS-90 section 3.3 and Table 5 (its-90.com/table5.html): each subrange's limits, its
// coefficients and its calibration points (the numbers of Table 1).
constexpr SubrangeInfo kInfo[8] = {
    {"3.3.1.3", -189.3442, 0.01, 2, {"a4", "b4", "", ""}, "Ar, Hg, TPW (7-9)"},
    {"3.3.2", 0.0, 961.78, 4, {"a6", "b6", "c6", "d"}, "TPW, Sn, Zn, Al, Ag (9, 12-15)"},
    {"3.3.2.1", 0.0, 660.323, 3, {"a7", "b7", "c7", ""}, "TPW, Sn, Zn, Al (9, 12-14)"},
    {"3.3.2.2", 0.0, 419.527, 2, {"a8", "b8", "", ""}, "TPW, Sn, Zn (9, 12, 13)"},
    {"3.3.2.3", 0.0, 231.928, 2, {"a9", "b9", "", ""}, "TPW, In, Sn (9, 11, 12)"},
    {"3.3.2.4", 0.0, 156.5985, 1, {"a10", "", "", ""}, "TPW, In (9, 11)"},
    {"3.3.2.5", 0.0, 29.7646, 1, {"a11", "", "", ""}, "TPW, Ga (9, 10)"},
    {"3.3.3", -38.8344, 29.7646, 2, {"a5", "b5", "", ""}, "Hg, TPW, Ga (8-10)"},
};
// clang-format on

// k[0] + sum k[i] x^i in rising powers, and its derivative when asked for.
template <std::size_t N>
DD Series(const double (&k)[N], DD x, DD* derivative) {
    DD sum = Make(k[0]);
    DD slope = Make(0.0);
    DD power = Make(1.0);  // x^(i-1)
    for (std::size_t i = 1; i < N; ++i) {
        slope = slope + power * (k[i] * static_cast<double>(i));
        power = power * x;
        sum = sum + power * k[i];
    }
    if (derivative) *derivative = slope;
    return sum;
}

// (9a): ln Wr = A0 + sum Ai [(ln(T90/273.16 K) + 1.5)/1.5]^i, and its slope per kelvin.
DD Wr9a(DD t90, DD* slope) {
    const DD kelvin = t90 + 273.15;
    const DD x = (dd::Log(kelvin / 273.16) + 1.5) / 1.5;
    DD derivative;
    const DD wr = dd::Exp(Series(kA, x, &derivative));
    if (slope) *slope = wr * derivative / (kelvin * 1.5);
    return wr;
}

// (10a): Wr = C0 + sum Ci [(T90/K - 754.15)/481]^i, and its slope.
DD Wr10a(DD t90, DD* slope) {
    const DD x = (t90 - 481.0) / 481.0;  // T90/K - 754.15 = t90/℃ - 481
    DD derivative;
    const DD wr = Series(kC, x, &derivative);
    if (slope) *slope = derivative / 481.0;
    return wr;
}

DD WrAt(DD t90, DD* slope) { return t90 < Make(0.01) ? Wr9a(t90, slope) : Wr10a(t90, slope); }

// Which reference function a subrange takes: (9a) for 3.3.1.3 (up to 273.16 K), (10a) for those
// from 0 ℃ (3.3.2 ...), and for 3.3.3 (9a) below 0.01 ℃ and (10a) from there.
enum class Branch { k9a, k10a, kBoth };

Branch BranchOf(Subrange subrange) {
    if (subrange == Subrange::k3_3_1_3) return Branch::k9a;
    if (subrange == Subrange::k3_3_3) return Branch::kBoth;
    return Branch::k10a;
}

DD WrOn(Branch branch, DD t90, DD* slope) {
    if (branch == Branch::k9a) return Wr9a(t90, slope);
    if (branch == Branch::k10a) return Wr10a(t90, slope);
    return WrAt(t90, slope);
}

// Limits are compared with the double nearest t90, as they are held.
bool InScale(DD t90) {
    const double t = dd::ToDouble(t90);
    return t >= kLowest && t <= kHighest;
}

// (9b): T90/273.16 K = B0 + sum Bi [(Wr^(1/6) - 0.65)/0.35]^i below Wr = 1, and
// (10b): T90/K - 273.15 = D0 + sum Di [(Wr - 2.64)/1.64]^i from there.
std::optional<DD> Approximation(DD wr) {
    if (wr < Make(1.0)) {
        if (!(wr > Make(0.0))) return std::nullopt;
        const DD root = dd::Exp(dd::Log(wr) / 6.0);  // Wr^(1/6)
        return Series(kB, (root - 0.65) / 0.35, nullptr) * 273.16 - 273.15;
    }
    return Series(kD, (wr - 2.64) / 1.64, nullptr);
}

// W(660.323 ℃) of the thermometer from a6, b6, c6: the W where W - ΔW(W) = Wr(660.323 ℃).
DD AluminiumW(const Deviation& deviation);

// ΔW without 3.3.2's d term, and its slope dΔW/dW.
DD Polynomial(const Deviation& v, DD w, DD* slope) {
    const DD u = w - 1.0;
    if (v.subrange == Subrange::k3_3_1_3) {
        // 3.3.1.3: a4 [W - 1] + b4 [W - 1] ln W
        const DD ln = dd::Log(w);
        if (slope) *slope = Make(v.c[0]) + (ln + u / w) * v.c[1];
        return u * v.c[0] + u * ln * v.c[1];
    }
    // 3.3.2 (eq. 12) and those "as for 3.3.2" in Table 5: a [W - 1] + b [W - 1]² + c [W - 1]³
    if (slope) *slope = Make(v.c[0]) + u * (2.0 * v.c[1]) + u * u * (3.0 * v.c[2]);
    return u * v.c[0] + u * u * v.c[1] + u * u * u * v.c[2];
}

DD DeltaWAt(const Deviation& v, DD w, DD* slope) {
    DD result = Polynomial(v, w, slope);
    if (v.subrange == Subrange::k3_3_2 && v.c[3] != 0.0) {
        const DD al = AluminiumW(v);
        if (w > al) {
            // + d [W - W(660.323 ℃)]², above the aluminium point only
            const DD e = w - al;
            result = result + e * e * v.c[3];
            if (slope) *slope = *slope + e * (2.0 * v.c[3]);
        }
    }
    return result;
}

// The W where W - ΔW(W) = wr: Newton's method from W = wr.
DD SolveW(const Deviation& v, DD wr, bool with_d) {
    Deviation used = v;
    if (!with_d) used.c[3] = 0.0;
    DD w = wr;
    for (int i = 0; i < 12; ++i) {
        DD slope;
        const DD f = w - DeltaWAt(used, w, &slope) - wr;
        const DD step = f / (Make(1.0) - slope);
        w = w - step;
        if (dd::Abs(step) < Make(1e-30)) break;
    }
    return w;
}

DD AluminiumW(const Deviation& deviation) {
    return SolveW(deviation, Wr10a(Make(660.323), nullptr), false);
}

bool InSubrange(const Deviation& v, DD t90) {
    const SubrangeInfo& info = SubrangeData(v.subrange);
    const double t = dd::ToDouble(t90);
    return t >= info.lowest && t <= info.highest;
}

}  // namespace

const SubrangeInfo& SubrangeData(Subrange subrange) {
    return kInfo[static_cast<std::size_t>(subrange)];
}

std::optional<Subrange> FindSubrange(std::string_view name) {
    for (Subrange s : kSubranges)
        if (SubrangeData(s).name == name) return s;
    return std::nullopt;
}

std::optional<double> Wr(double t90) {
    const auto v = own::Wr(Make(t90));
    if (!v) return std::nullopt;
    return dd::ToDouble(*v);
}
std::optional<double> WrSlope(double t90) {
    const auto v = own::WrSlope(Make(t90));
    if (!v) return std::nullopt;
    return dd::ToDouble(*v);
}
std::optional<double> T90(double wr) {
    const auto v = own::T90(Make(wr));
    if (!v) return std::nullopt;
    return dd::ToDouble(*v);
}
std::optional<double> T90Approximation(double wr) {
    // (9b) holds from 13.8033 K to 273.16 K, (10b) from 273.15 K to 1234.93 K.
    const DD lowest = WrAt(Make(kLowest), nullptr);
    const DD highest = WrAt(Make(kHighest), nullptr);
    if (Make(wr) < lowest || Make(wr) > highest) return std::nullopt;
    const auto v = Approximation(Make(wr));
    if (!v) return std::nullopt;
    return dd::ToDouble(*v);
}

double DeltaW(const Deviation& deviation, double w) {
    return dd::ToDouble(own::DeltaW(deviation, Make(w)));
}

std::optional<double> W(const Sprt& sprt, double t90) {
    if (!InSubrange(sprt.deviation, Make(t90))) return std::nullopt;
    const auto wr = own::WrIn(sprt.deviation.subrange, Make(t90));
    if (!wr) return std::nullopt;
    return dd::ToDouble(SolveW(sprt.deviation, *wr, true));
}
std::optional<double> Resistance(const Sprt& sprt, double t90) {
    const auto r = own::SprtResistance(sprt, Make(t90));
    if (!r) return std::nullopt;
    return dd::ToDouble(*r);
}
std::optional<double> Celsius(const Sprt& sprt, double ohms) {
    // The subrange's ends included, and the solution's own rounding beyond them by 1e-9 ℃.
    const auto t = own::SprtCelsius(sprt, Make(ohms), 1e-9);
    if (!t) return std::nullopt;
    return dd::ToDouble(*t);
}
std::optional<double> ResistanceSlope(const Sprt& sprt, double t90) {
    const DD t = Make(t90);
    if (!InSubrange(sprt.deviation, t)) return std::nullopt;
    DD wr_slope;
    const DD wr = WrOn(BranchOf(sprt.deviation.subrange), t, &wr_slope);
    const DD w = SolveW(sprt.deviation, wr, true);
    DD dw_slope;
    DeltaWAt(sprt.deviation, w, &dw_slope);
    return dd::ToDouble(wr_slope / (Make(1.0) - dw_slope) * sprt.rtp);
}

}  // namespace fendu::its90

namespace fendu::own {

using its90::Deviation;

// The t90 where the branch's reference function is wr: Newton's method from (9b) or (10b), kept
// inside the function's interval. Where both functions serve, (9a) up to its value at 0.01 ℃ and
// (10a) from its own; the two differ there by 5e-9, and a Wr between them is the triple point.
std::optional<DD> T90On(its90::Branch branch, DD wr, double margin = 0.0) {
    using its90::Branch;
    const DD seam9a = its90::Wr9a(dd::Make(0.01), nullptr);
    const DD seam10a = its90::Wr10a(dd::Make(0.01), nullptr);
    if (!std::isfinite(wr.hi)) return std::nullopt;
    bool low = branch == Branch::k9a;
    if (branch == Branch::kBoth) {
        if (wr > seam9a && wr < seam10a) return dd::Make(0.01);
        low = wr <= seam9a;
    }
    const DD from = dd::Make(low ? its90::kLowest : 0.0 - margin);
    const DD to = dd::Make(low ? 0.01 + margin : its90::kHighest);
    const DD lowest = low ? its90::Wr9a(from, nullptr) : its90::Wr10a(from, nullptr);
    const DD highest = low ? its90::Wr9a(to, nullptr) : its90::Wr10a(to, nullptr);
    if (wr < lowest || wr > highest) return std::nullopt;
    auto start = its90::Approximation(wr);
    if (!start) return std::nullopt;
    DD t = *start;
    for (int i = 0; i < 16; ++i) {
        if (t < from) t = from;
        if (t > to) t = to;
        DD slope;
        const DD f = (low ? its90::Wr9a(t, &slope) : its90::Wr10a(t, &slope)) - wr;
        const DD step = f / slope;
        t = t - step;
        if (dd::Abs(step) < dd::Make(1e-24)) break;
    }
    if (t < from) t = from;  // only rounding takes t past an end, by far below 1e-12 ℃
    if (t > to) t = to;
    return t;
}

std::optional<DD> WrIn(its90::Subrange subrange, DD t90) {
    if (!its90::InScale(t90)) return std::nullopt;
    return its90::WrOn(its90::BranchOf(subrange), t90, nullptr);
}

std::optional<DD> Wr(DD t90) {
    if (!its90::InScale(t90)) return std::nullopt;
    return its90::WrAt(t90, nullptr);
}

std::optional<DD> WrSlope(DD t90) {
    if (!its90::InScale(t90)) return std::nullopt;
    DD slope;
    its90::WrAt(t90, &slope);
    return slope;
}

std::optional<DD> T90(DD wr) { return T90On(its90::Branch::kBoth, wr); }

DD DeltaW(const Deviation& deviation, DD w) { return its90::DeltaWAt(deviation, w, nullptr); }

DD DeltaWSlope(const Deviation& deviation, DD w) {
    DD slope;
    its90::DeltaWAt(deviation, w, &slope);
    return slope;
}

std::optional<DD> SprtResistance(const its90::Sprt& sprt, DD t90) {
    if (!its90::InSubrange(sprt.deviation, t90)) return std::nullopt;
    const auto wr = WrIn(sprt.deviation.subrange, t90);
    if (!wr) return std::nullopt;
    return its90::SolveW(sprt.deviation, *wr, true) * sprt.rtp;
}

std::optional<DD> SprtCelsius(const its90::Sprt& sprt, DD ohms, double margin) {
    if (!(sprt.rtp > 0.0)) return std::nullopt;
    const DD w = ohms / sprt.rtp;
    if (!(w > dd::Make(0.0))) return std::nullopt;
    const auto t =
        T90On(its90::BranchOf(sprt.deviation.subrange), w - DeltaW(sprt.deviation, w), margin);
    if (!t) return std::nullopt;
    const its90::SubrangeInfo& info = its90::SubrangeData(sprt.deviation.subrange);
    if (*t < dd::Make(info.lowest - margin) || *t > dd::Make(info.highest + margin))
        return std::nullopt;
    return t;
}

}  // namespace fendu::own
