// The two directions agree: a temperature converted to its signal and back shows that
// temperature again, within the tolerance of a class-2 thermocouple (IEC 60584-1) or a class B
// resistance thermometer (IEC 60751), except over the few stretches listed below.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "two_way.h"

namespace fendu::test {
namespace {

// Class 2: 1.5 degrees or 0.25 % for S and R, 1 or 0.75 % for T, 4 or 0.5 % for B, 2.5 or 0.75 %
// for K, N, E and J, whichever is larger.
double TcTolerance(TcType type, double t) {
    const double a = std::fabs(t);
    switch (type) {
        case TcType::S:
        case TcType::R:
            return std::max(1.5, 0.0025 * a);
        case TcType::T:
            return std::max(1.0, 0.0075 * a);
        case TcType::B:
            return std::max(4.0, 0.005 * a);
        default:
            return std::max(2.5, 0.0075 * a);
    }
}

// Class B: 0.3 degrees + 0.5 % of |t|.
double RtdTolerance(double t) { return 0.3 + 0.005 * std::fabs(t); }

// Where the tables disagree beyond the tolerance as they stand, from the first to the last
// temperature beyond it, with the largest disagreement there (shown back minus typed). A change
// that makes any of them worse, or better, shows here.
struct Stretch {
    const char* type;
    double from;
    double to;
    double worst;
};

// clang-format off
constexpr Stretch kStretches[] = {
    // The designed approximation: one cubic over a wide segment.
    {"K",   1,     9,     3.40},   // K segment 2 just above 0 mV
    {"R",   82,    135,   1.83},   // R segment 2 around 100 degrees
    {"BA1", 99.5,  99.9,  -0.80},  // BA1 segment 1 just below its seam at 63.986 ohms
    // Pt10's forward rows below 0 degrees and near the top are not what its reverse rows invert.
    {"Pt10", -200, -0.1,  -19.58},
    {"Pt10", 826.7, 850,  -5.04},
};
// clang-format on

// The range ends whose shown signal lies just outside what the reverse conversion accepts or
// converts (N's EMF range starts at -3.99 mV; Cu50 and Cu100 convert from 39.242 and 78.484 ohms).
const std::vector<std::string> kNotBack = {"N -200", "Cu50 -50", "Cu100 -50"};

bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

// Checks one type's walk against the tolerance and the stretches; the points that do not convert
// back are collected by name.
class Agreement {
public:
    template <typename Tolerance>
    void Check(const std::string& type, const TwoWayPoint& point, const Tolerance& tolerance) {
        if (!point.back) {
            char t[32];
            const auto end = std::to_chars(t, t + sizeof t, point.t);
            not_back_.push_back(type + " " + std::string(t, end.ptr));
            return;
        }
        const double d = *point.back - point.t;
        for (std::size_t i = 0; i < std::size(kStretches); ++i) {
            const Stretch& s = kStretches[i];
            if (type != s.type || point.t < s.from - 1e-9 || point.t > s.to + 1e-9) continue;
            if (std::fabs(d) > std::fabs(worst_[i])) worst_[i] = d;
            return;
        }
        EXPECT_LE(std::fabs(d), tolerance(point.t) + 1e-9)
            << type << " " << point.t << " shows " << point.shown << ", back " << *point.back
            << " (reverse segment " << point.segment << ")";
    }

    void ExpectStretchesAndNotBack() const {
        for (std::size_t i = 0; i < std::size(kStretches); ++i)
            EXPECT_TRUE(Near(worst_[i], kStretches[i].worst))
                << kStretches[i].type << " " << kStretches[i].from << " .. " << kStretches[i].to
                << ": worst " << worst_[i] << ", listed " << kStretches[i].worst;
        EXPECT_EQ(not_back_, kNotBack);
    }

private:
    double worst_[std::size(kStretches)] = {};
    std::vector<std::string> not_back_;
};

TEST(TwoWay, EveryWholeDegreeAndTenthComesBackWithinTolerance) {
    Agreement agreement;
    for (TcType type : kTcTypes) {
        const std::string name(TypeData(type).name);
        WalkTcTwoWay(type, [&](const TwoWayPoint& point) {
            agreement.Check(name, point, [type](double t) { return TcTolerance(type, t); });
        });
    }
    for (RtdType type : kRtdTypes) {
        const std::string name(TypeData(type).name);
        WalkRtdTwoWay(
            type, [&](const TwoWayPoint& point) { agreement.Check(name, point, RtdTolerance); });
    }
    agreement.ExpectStretchesAndNotBack();
}

// The four segments that invert their forward rows come back within the forward cut: the EMF is
// floored to a microvolt, so the temperature may come back lower by what a microvolt is worth
// there and one hundredth, never higher.
TEST(TwoWay, InvertingSegmentsComeBackAtOrJustBelow) {
    struct Worst {
        TcType type;
        double worst;  // the largest shortfall over the segment
    };
    const Worst segments[] = {
        {TcType::E, -0.17}, {TcType::T, -0.19}, {TcType::N, -0.09}, {TcType::B, -2.15}};
    for (const Worst& w : segments) {
        double worst = 0.0;
        WalkTcTwoWay(w.type, [&](const TwoWayPoint& point) {
            if (point.segment != 1) return;
            const double d = *point.back - point.t;
            EXPECT_LE(d, 1e-9) << TypeData(w.type).name << " " << point.t;
            worst = std::min(worst, d);
        });
        EXPECT_TRUE(Near(worst, w.worst)) << TypeData(w.type).name << " worst " << worst;
    }
}

}  // namespace
}  // namespace fendu::test
