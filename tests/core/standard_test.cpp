// The standards' reference functions: NIST's printed tables, IEC 60751's Pt100 table, both
// directions against each other, reference junctions, refusals, and the exact settling of values
// that lie on or next to a rounding boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fendu/catalogue.h"
#include "fendu/standard.h"
#include "standard_internal.h"

namespace fendu::test {
namespace {

std::string Name(const Sensor& type) { return std::string(TypeData(type).name); }

std::string Text(std::optional<std::int64_t> thousandths) {
    return thousandths ? ThousandthsText(*thousandths) : "<none>";
}

// --- NIST's tables ------------------------------------------------------------------------------

// One printed point: the temperature in whole degrees and the EMF as printed ("-6.458").
struct TablePoint {
    std::int64_t celsius;
    std::string emf;
};

std::vector<TablePoint> ReadTable(TcType type) {
    const std::string path = std::string(FENDU_ITS90_DATA_DIR) + "/type_" +
                             static_cast<char>(Name(type)[0] + 32) + ".txt";
    std::ifstream in(path);
    std::vector<TablePoint> points;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        TablePoint point;
        fields >> point.celsius >> point.emf;
        points.push_back(point);
    }
    return points;
}

TEST(StandardThermocouples, EveryNistTablePointAtTheMicrovolt) {
    std::size_t total = 0;
    for (TcType type : kTcTypes) {
        const std::vector<TablePoint> points = ReadTable(type);
        ASSERT_FALSE(points.empty()) << Name(type);
        int differing = 0;
        for (const TablePoint& point : points) {
            const std::string ours = Text(StandardSignalThousandths(type, point.celsius * 100));
            if (ours != point.emf && ++differing <= 5)
                ADD_FAILURE() << Name(type) << " at " << point.celsius << ": table " << point.emf
                              << ", ours " << ours;
        }
        EXPECT_EQ(differing, 0) << Name(type);
        // Each table covers the whole range, one point per degree.
        const std::optional<StandardFunction> standard = FindStandard(type);
        ASSERT_TRUE(standard);
        EXPECT_EQ(static_cast<double>(points.front().celsius), standard->temperature.lowest);
        EXPECT_EQ(static_cast<double>(points.back().celsius),
                  std::floor(standard->temperature.highest));
        total += points.size();
    }
    EXPECT_EQ(total, 12026u);
}

// --- IEC 60751 ----------------------------------------------------------------------------------

// Pt100 in ohms to two places as printed every 10 degrees from -200 to 600 by
// sensorsci.com/reference.htm, and from -200 to 0 (every degree) by the table "Pt100 platinum
// resistor - resistance in ohms vs temperature in degrees Celsius" (scribd.com/document/366724594);
// the two agree except at -160, where the first prints 35.34 and the second 35.54. Above 600 one
// source each: 375.70 at 800 (a question-and-answer page, chinaidiom.com), 390.481 at 850 (the
// range constant of the public firmware STM-Project/DL7, Application/Inc/RTD.h).
// clang-format off
constexpr struct { int celsius; double ohms; } kPt100Table[] = {
    {-200, 18.52}, {-190, 22.83}, {-180, 27.10}, {-170, 31.34}, {-160, 35.54}, {-150, 39.72},
    {-140, 43.88}, {-130, 48.00}, {-120, 52.11}, {-110, 56.19}, {-100, 60.26}, {-90, 64.30},
    {-80, 68.33},  {-70, 72.33},  {-60, 76.33},  {-50, 80.31},  {-40, 84.27},  {-30, 88.22},
    {-20, 92.16},  {-10, 96.09},  {-5, 98.04},   {-1, 99.61},   {0, 100.00},   {1, 100.39},
    {4, 101.56},   {10, 103.90},  {20, 107.79},  {50, 119.40},  {100, 138.51}, {150, 157.33},
    {200, 175.86}, {250, 194.10}, {300, 212.05}, {350, 229.72}, {400, 247.09}, {450, 264.18},
    {500, 280.98}, {550, 297.49}, {600, 313.71}, {800, 375.70}, {850, 390.48},
};
// clang-format on

TEST(StandardPlatinum, Pt100TableAndTheSameFunctionScaled) {
    // The ends to three places: 18.52008 and 390.481125.
    EXPECT_EQ(StandardSignalThousandths(RtdType::Pt100, -20000), 18520);
    EXPECT_EQ(StandardSignalThousandths(RtdType::Pt100, 85000), 390481);
    const std::pair<RtdType, int> scaled[] = {{RtdType::Pt10, 10},
                                              {RtdType::Pt100, 100},
                                              {RtdType::Pt500, 500},
                                              {RtdType::Pt800, 800},
                                              {RtdType::Pt1000, 1000}};
    for (const auto& point : kPt100Table) {
        // Pt100 to two places: R(t) in [printed - 0.005, printed + 0.005), decided exactly.
        const std::int64_t hundredths = std::llround(point.ohms * 100);
        const std::int64_t t = point.celsius * 1000;
        EXPECT_GE(standard::ExactSign(RtdType::Pt100, t, 0, 10 * hundredths - 5, -3), 0)
            << point.celsius;
        EXPECT_EQ(standard::ExactSign(RtdType::Pt100, t, 0, 10 * hundredths + 5, -3), -1)
            << point.celsius;
        // The others: R0 / 100 times Pt100's value, each rounded to thousandths.
        const std::optional<std::int64_t> pt100 =
            StandardSignalThousandths(RtdType::Pt100, point.celsius * 100);
        ASSERT_TRUE(pt100);
        const long double exact_pt100 = StandardValue(RtdType::Pt100, point.celsius);
        for (const auto& [type, r0] : scaled) {
            const long double value = StandardValue(type, point.celsius);
            EXPECT_NEAR(static_cast<double>(value / exact_pt100), r0 / 100.0, 1e-15)
                << Name(type) << " at " << point.celsius;
            const std::optional<std::int64_t> shown =
                StandardSignalThousandths(type, point.celsius * 100);
            ASSERT_TRUE(shown);
            EXPECT_NEAR(static_cast<double>(*shown), static_cast<double>(value * 1000), 0.5)
                << Name(type) << " at " << point.celsius;
        }
    }
}

TEST(StandardPlatinum, ClosedFormAboveZeroMatchesTheReverse) {
    // Above 0 degrees t = (-A + sqrt(A^2 - 4 B (1 - R / R0))) / (2 B).
    const double a = 3.9083e-3;
    const double b = -5.775e-7;
    for (std::int64_t r = 100000; r <= 390481; r += 997) {
        const double ratio = static_cast<double>(r) / 100000.0;
        const double t = (-a + std::sqrt(a * a - 4 * b * (1 - ratio))) / (2 * b);
        const std::optional<std::int64_t> reverse = StandardCelsiusHundredths(RtdType::Pt100, r);
        ASSERT_TRUE(reverse) << r;
        EXPECT_NEAR(static_cast<double>(*reverse), t * 100, 0.5 + 1e-6) << r;
    }
}

// --- Both directions ----------------------------------------------------------------------------

// Every seventh hundredth of a degree of every type with a standard function: the reverse of the
// forward value gives the temperature back to what a thousandth of the unit is worth there, and
// the forward of each reverse value gives the entry back to what a hundredth of a degree is worth;
// exactly wherever that is less than the half unit of the places.
TEST(StandardRoundTrips, EveryTypeBothWays) {
    for (const Sensor& type : kSensors) {
        const std::optional<StandardFunction> standard = FindStandard(type);
        if (!standard) continue;
        const auto lowest = std::llround(standard->reverse_from * 100);
        const auto highest = std::llround(standard->temperature.highest * 100);
        int exact = 0;
        for (std::int64_t h = lowest; h <= highest; h += 7) {
            const long double slope = StandardSlope(type, static_cast<long double>(h) / 100);
            const std::optional<std::int64_t> signal = StandardSignalThousandths(type, h);
            ASSERT_TRUE(signal) << Name(type) << " " << h;
            const std::optional<std::int64_t> back = StandardCelsiusHundredths(type, *signal);
            if (!back) {
                // Only a value rounded beyond the range's end has no temperature.
                const bool low = h - lowest < highest - h;
                const double end = low ? standard->signal.lowest : standard->signal.highest;
                EXPECT_LT(std::fabs(static_cast<double>(*signal) / 1000 - end), 0.0005)
                    << Name(type) << " " << h;
                continue;
            }
            // In hundredths: the rounding of t plus what half a thousandth is worth, at the
            // smaller slope of the two ends (B's and N's change fast near their lowest).
            const long double slope_back =
                StandardSlope(type, static_cast<long double>(*back) / 100);
            const double worth = static_cast<double>(0.05L / std::min(slope, slope_back));
            if (worth < 0.45) {
                EXPECT_EQ(*back, h) << Name(type) << " " << h;
                ++exact;
            } else {
                EXPECT_LE(std::fabs(static_cast<double>(*back - h)), 0.5 + worth + 1e-9)
                    << Name(type) << " " << h;
            }

            // That temperature forward again: in thousandths, half a hundredth's worth.
            const std::optional<std::int64_t> again = StandardSignalThousandths(type, *back);
            ASSERT_TRUE(again);
            const double signal_worth = static_cast<double>(5 * std::max(slope, slope_back));
            if (signal_worth < 0.45) {
                EXPECT_EQ(*again, *signal) << Name(type) << " " << h;
            } else {
                EXPECT_LE(std::fabs(static_cast<double>(*again - *signal)),
                          0.5 + signal_worth + 1e-9)
                    << Name(type) << " " << h;
            }
        }
        // Pt100 and up carry every temperature back exactly; the thermocouples and Pt10 do not.
        if (std::holds_alternative<RtdType>(type) && type != Sensor(RtdType::Pt10)) {
            EXPECT_GT(exact, 0) << Name(type);
        }
    }
}

TEST(StandardRoundTrips, EveryThousandthOfKBackExactly) {
    // A hundredth of a degree is worth at most 0.0006 mV of K: every entry comes back.
    const std::optional<StandardFunction> standard = FindStandard(TcType::K);
    ASSERT_TRUE(standard);
    const auto from = std::llround(std::ceil(standard->signal.lowest * 1000));
    const auto to = std::llround(std::floor(standard->signal.highest * 1000));
    for (std::int64_t e = from; e <= to; ++e) {
        const std::optional<std::int64_t> t = StandardCelsiusHundredths(TcType::K, e);
        ASSERT_TRUE(t) << e;
        ASSERT_EQ(StandardSignalThousandths(TcType::K, *t), e) << e;
    }
}

// --- Reference junctions ------------------------------------------------------------------------

struct JunctionRow {
    const char* name;
    Sensor type;
    std::int64_t celsius_hundredths;
    std::int64_t ref_hundredths;
    const char* signal;  // forward: E(t) - E(ref) rounded once
};

// clang-format off
constexpr JunctionRow kJunctionRows[] = {
    {"J 350 junction 25",                 TcType::J, 35000,  2500,   "17.813"},
    // Rounded once: 4.096 - 0.939 would be 3.157 too, but at 101 degrees 4.138 - 0.798 = 3.340.
    {"K 100 junction 23.5",               TcType::K, 10000,  2350,   "3.157"},
    {"K 101 junction 20 rounded once",    TcType::K, 10100,  2000,   "3.339"},
    {"K 104 junction 25 rounded once",    TcType::K, 10400,  2500,   "3.261"},
    {"K junction at the range's top",     TcType::K, -27000, 137200, "-61.344"},
    {"K junction at the range's bottom",  TcType::K, 137200, -27000, "61.344"},
    {"K junction on the seam at 0",       TcType::K, 2500,   0,      "1.000"},
    {"S at the seam 1064.18, junction 23.5", TcType::S, 106418, 2350, "10.201"},
    {"S junction on the seam 1664.5",     TcType::S, 170000, 166450, "0.411"},
    {"J junction on the seam 760",        TcType::J, 100000, 76000,  "15.035"},
    {"J a hundredth above the seam 760",  TcType::J, 76001,  76000,  "0.001"},
    {"B junction in the dip",             TcType::B, 100000, 2100,   "4.837"},
    {"Pt100 has no junction",             RtdType::Pt100, 10000, 0,  "138.506"},
};
// clang-format on

TEST(StandardJunctions, ForwardRoundedOnceAndReverseSolvesItBack) {
    for (const JunctionRow& row : kJunctionRows) {
        SCOPED_TRACE(row.name);
        const std::optional<std::int64_t> signal =
            StandardSignalThousandths(row.type, row.celsius_hundredths, row.ref_hundredths);
        EXPECT_EQ(Text(signal), row.signal);
        ASSERT_TRUE(signal);
        // The reverse gives the t where E(t) = e + E(ref), back to the thousandth's worth.
        const std::optional<std::int64_t> back =
            StandardCelsiusHundredths(row.type, *signal, row.ref_hundredths);
        ASSERT_TRUE(back);
        const long double slope =
            StandardSlope(row.type, static_cast<long double>(row.celsius_hundredths) / 100);
        EXPECT_LE(std::fabs(static_cast<double>(*back - row.celsius_hundredths)),
                  static_cast<double>(0.5L + 0.05L / slope) + 1e-9);
        // With the roles of t and ref swapped, the same value of opposite sign.
        if (std::holds_alternative<TcType>(row.type)) {
            EXPECT_EQ(
                StandardSignalThousandths(row.type, row.ref_hundredths, row.celsius_hundredths),
                -*signal);
        }
    }
}

TEST(StandardJunctions, ABenchsReadingsAgainstAWarmJunction) {
    EXPECT_EQ(StandardSignalThousandths(TcType::J, 35000, 2500), 17813);
    EXPECT_EQ(StandardCelsiusHundredths(TcType::K, 0, 2500), 2500);
    EXPECT_EQ(StandardSignalThousandths(TcType::K, 10000, 2350), 3157);
    EXPECT_EQ(StandardCelsiusHundredths(RtdType::Pt100, 138510), 10001);
}

TEST(StandardJunctions, NoSignalAtTheJunctionItself) {
    // E(t) - E(t) is 0 for every t and junction of every thermocouple; its reverse is t again.
    for (TcType type : kTcTypes) {
        const std::optional<StandardFunction> standard = FindStandard(type);
        ASSERT_TRUE(standard);
        const auto from = std::llround(standard->reverse_from * 100);
        const auto to = std::llround(standard->temperature.highest * 100);
        for (std::int64_t h = from; h <= to; h += 4321) {
            EXPECT_EQ(StandardSignalThousandths(type, h, h), 0) << Name(type) << " " << h;
            const std::optional<std::int64_t> back = StandardCelsiusHundredths(type, 0, h);
            ASSERT_TRUE(back) << Name(type) << " " << h;
            EXPECT_EQ(*back, h) << Name(type);
        }
    }
}

// --- Refusals -----------------------------------------------------------------------------------

TEST(StandardRefusals, OutsideTheRangeOrWithoutAStandard) {
    // Range ends are accepted, a hundredth beyond is not; the junction likewise.
    EXPECT_TRUE(StandardSignalThousandths(TcType::K, -27000));
    EXPECT_FALSE(StandardSignalThousandths(TcType::K, -27001));
    EXPECT_TRUE(StandardSignalThousandths(TcType::S, 176810));
    EXPECT_FALSE(StandardSignalThousandths(TcType::S, 176811));
    EXPECT_FALSE(StandardSignalThousandths(TcType::K, 10000, 137201));
    EXPECT_FALSE(StandardCelsiusHundredths(TcType::K, 1000, -27001));
    // Beyond the signal range: no t solves it.
    EXPECT_FALSE(StandardCelsiusHundredths(TcType::K, 54887));
    EXPECT_FALSE(StandardCelsiusHundredths(TcType::K, -6458));
    EXPECT_FALSE(StandardCelsiusHundredths(TcType::T, 20873));
    // B reverses only where its EMF rises: below its lowest, -0.0025850 mV at 21.02 degrees,
    // nothing; 0 mV is 42.13 degrees, not 0.
    EXPECT_FALSE(StandardCelsiusHundredths(TcType::B, -3));
    EXPECT_EQ(StandardCelsiusHundredths(TcType::B, -2), 3105);
    EXPECT_EQ(StandardCelsiusHundredths(TcType::B, 0), 4213);
    // Any whole number is safe to give.
    for (const std::int64_t extreme :
         {INT64_MIN, INT64_MIN / 10 - 1, INT64_MAX / 10 + 1, INT64_MAX}) {
        EXPECT_FALSE(StandardSignalThousandths(TcType::K, extreme)) << extreme;
        EXPECT_FALSE(StandardSignalThousandths(TcType::K, 0, extreme)) << extreme;
        EXPECT_FALSE(StandardCelsiusHundredths(TcType::K, extreme)) << extreme;
        EXPECT_FALSE(StandardCelsiusHundredths(TcType::K, 0, extreme)) << extreme;
        EXPECT_FALSE(StandardCelsiusHundredths(RtdType::Pt1000, extreme)) << extreme;
    }
    // A resistance thermometer has no junction.
    EXPECT_FALSE(StandardSignalThousandths(RtdType::Pt100, 10000, 2500));
    EXPECT_FALSE(StandardCelsiusHundredths(RtdType::Pt100, 138506, 1));
    // R(-200) = 18.52008: the table's own 18.520 lies below the range, 18.521 in it.
    EXPECT_FALSE(StandardCelsiusHundredths(RtdType::Pt100, 18520));
    EXPECT_EQ(StandardCelsiusHundredths(RtdType::Pt100, 18521), -20000);

    for (const Sensor& type : kSensors) {
        const bool has = FindStandard(type).has_value();
        EXPECT_EQ(NoStandardReason(type).empty(), has) << Name(type);
        EXPECT_EQ(NoStandardReasonZh(type).empty(), has) << Name(type);
        if (has) continue;
        EXPECT_NE(NoStandardReason(type).back(), '.') << Name(type);
        EXPECT_FALSE(StandardSignalThousandths(type, 0)) << Name(type);
        EXPECT_FALSE(StandardCelsiusHundredths(type, 100000)) << Name(type);
    }
}

TEST(StandardRefusals, WhichTypesHaveWhichStandard) {
    for (const Sensor& type : kSensors) {
        const std::optional<StandardFunction> standard = FindStandard(type);
        const std::string name = Name(type);
        if (std::holds_alternative<TcType>(type)) {
            ASSERT_TRUE(standard) << name;
            EXPECT_EQ(standard->edition, "IEC 60584-1:2013");
        } else if (name.starts_with("Pt")) {
            ASSERT_TRUE(standard) << name;
            EXPECT_EQ(standard->edition, "IEC 60751:2008");
            EXPECT_EQ(standard->temperature.lowest, -200);
            EXPECT_EQ(standard->temperature.highest, 850);
        } else {
            EXPECT_FALSE(standard) << name;
        }
    }
    const std::optional<StandardFunction> b = FindStandard(TcType::B);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->reverse_from, 21.03);
    EXPECT_LT(b->signal.lowest, 0);
    EXPECT_EQ(FindStandard(TcType::S)->temperature.highest, 1768.1);
    EXPECT_EQ(FindStandard(TcType::N)->temperature.highest, 1300);
}

// --- Exact settling -----------------------------------------------------------------------------

TEST(StandardSettling, ExactTiesGoAwayFromZero) {
    // R = 107.7935 and 138.5055 exactly (Pt100 at 20 and 100 degrees), 538.9675 (Pt500 at 20): no
    // long double holds them, so only the exact arithmetic sees the half and rounds it up.
    struct Tie {
        RtdType type;
        std::int64_t celsius_hundredths;
        std::int64_t thousandths;
    };
    for (const Tie& tie : {Tie{RtdType::Pt100, 2000, 107794}, Tie{RtdType::Pt100, 10000, 138506},
                           Tie{RtdType::Pt500, 2000, 538968}}) {
        int settled = 0;
        EXPECT_EQ(standard::SignalThousandths(tie.type, tie.celsius_hundredths, 0, &settled),
                  tie.thousandths);
        EXPECT_GT(settled, 0);
        EXPECT_EQ(standard::ExactSign(tie.type, tie.celsius_hundredths * 10, 0,
                                      10 * tie.thousandths - 5, -4),
                  0);
    }
    // Away from a boundary nothing needs settling.
    int settled = 0;
    EXPECT_EQ(standard::SignalThousandths(RtdType::Pt100, 2001, 0, &settled), 107797);
    EXPECT_EQ(settled, 0);
}

TEST(StandardSettling, KsExponentialEnclosedToSixteenPlaces) {
    // E(t) - E(ref) of K, both in its exponential range where given, bracketed by 10^-16 mV:
    // floor(value * 10^16) computed to 60 digits independently.
    struct Value {
        std::int64_t t_thousandths;
        std::int64_t ref_thousandths;
        std::int64_t floor_e16;
    };
    // clang-format off
    const Value values[] = {
        {1,       0,      394521266123},
        {10,      0,      3945056973945},
        {126969,  0,      52048280820498362},
        {300005,  0,      122087727587303195},
        {1000000, 0,      412756064563140000},
        {1372000, 0,      548863640253047816},
        {350000,  25000,  132929068607040649},
        {1372000, 10,     548859695196073870},
        {100000,  -270000, 105539681714615882},
        {23500,   23495,  2023121735225},
    };
    // clang-format on
    for (const Value& v : values) {
        EXPECT_EQ(
            standard::ExactSign(TcType::K, v.t_thousandths, v.ref_thousandths, v.floor_e16, -16), 1)
            << v.t_thousandths;
        EXPECT_EQ(standard::ExactSign(TcType::K, v.t_thousandths, v.ref_thousandths,
                                      v.floor_e16 + 1, -16),
                  -1)
            << v.t_thousandths;
    }
}

TEST(StandardSettling, FilterAndExactArithmeticAgree) {
    // Wherever the long double value decided a rounding, the exact arithmetic decides it alike.
    for (const Sensor& type : kSensors) {
        const std::optional<StandardFunction> standard = FindStandard(type);
        if (!standard) continue;
        const auto from = std::llround(standard->temperature.lowest * 100);
        const auto to = std::llround(standard->temperature.highest * 100);
        const std::int64_t ref = std::holds_alternative<TcType>(type) ? 2350 : 0;
        for (std::int64_t h = from; h <= to; h += 3331) {
            const std::optional<std::int64_t> v = StandardSignalThousandths(type, h, ref);
            ASSERT_TRUE(v);
            EXPECT_GE(standard::ExactSign(type, h * 10, ref * 10, 10 * *v - 5, -4), 0)
                << Name(type) << " " << h;
            EXPECT_LE(standard::ExactSign(type, h * 10, ref * 10, 10 * *v + 5, -4), 0)
                << Name(type) << " " << h;
        }
    }
}

// Whether r is x rounded to nearest at 10^-places, ties away from zero, x = E(t) - E(ref) in the
// unit (t and ref in ten-thousandths of a degree), from the exact signs of x against r -+ 1/2.
// *ties counts the exact halves met.
bool RoundedExactly(const Sensor& type, std::int64_t t, std::int64_t ref, int places,
                    std::int64_t r, int* ties) {
    const int below = standard::ExactSignAt(type, t, ref, 10 * r - 5, -(places + 1));
    const int above = standard::ExactSignAt(type, t, ref, 10 * r + 5, -(places + 1));
    if (below == 0 || above == 0) ++*ties;
    if (below < 0 || above > 0) return false;
    // x = r - 1/2 rounds to r only above 0, x = r + 1/2 only below.
    return !(below == 0 && r <= 0) && !(above == 0 && r >= 0);
}

TEST(StandardSettling, EveryHandOverToTheExactSideRoundsRight) {
    // The forward decides in double where y = fl(x 10^places) lies far enough inside its integer's
    // half unit and hands the rest over to the exact side: every quarter of a degree of every
    // platinum thermometer (the whole degrees among them, where the ties of such entries lie) and
    // every 9.97 degrees of each thermocouple, at 3 and 4 places, checked against the exact signs
    // (ties away from zero); the same entries with places beyond 4 that are zeros take the general
    // path and give the same digits.
    int ties = 0;
    int settled = 0;
    for (const Sensor& type : kSensors) {
        const std::optional<StandardFunction> standard = FindStandard(type);
        if (!standard) continue;
        const bool platinum = std::holds_alternative<RtdType>(type);
        const std::int64_t step = platinum ? 25 : 997;
        const auto from = std::llround(standard->temperature.lowest * 100);
        const auto to = std::llround(standard->temperature.highest * 100);
        for (std::int64_t h = from; h <= to; h += step) {
            for (int places : {3, 4}) {
                const std::optional<std::int64_t> r =
                    standard::Signal(type, {h, 2}, {0, 0}, places, &settled);
                ASSERT_TRUE(r) << Name(type) << " " << h;
                ASSERT_TRUE(RoundedExactly(type, h * 100, 0, places, *r, &ties))
                    << Name(type) << " " << h << " at " << places << " places: " << *r;
                ASSERT_EQ(StandardSignal(type, {h * 1000, 5}, {0, 3}, places), r)
                    << Name(type) << " " << h;
            }
        }
    }
    // Halves were met, and the double decided none of them.
    EXPECT_GT(ties, 100);
    EXPECT_GE(settled, ties);
}

TEST(StandardSettling, ExactSignsOfSignalsFarBeyondTheRange) {
    // c 10^scale beyond 128 bits (the platinum thermometers' scale is 10^31): the exact side
    // compares without wrapping around.
    for (RtdType rtd : {RtdType::Pt10, RtdType::Pt1000}) {
        for (int exponent : {-4, -6, 0}) {
            EXPECT_EQ(standard::ExactSignAt(rtd, 0, 0, INT64_MAX, exponent), -1) << exponent;
            EXPECT_EQ(standard::ExactSignAt(rtd, 0, 0, -INT64_MAX, exponent), 1) << exponent;
            EXPECT_EQ(standard::ExactSignAt(rtd, 8500000, 0, std::int64_t{1} << 62, exponent), -1)
                << exponent;
        }
        // R0 itself at 0 degrees, exactly.
        const std::int64_t r0 = rtd == RtdType::Pt10 ? 10 : 1000;
        EXPECT_EQ(standard::ExactSignAt(rtd, 0, 0, r0 * 1000000, -6), 0);
        EXPECT_EQ(standard::ExactSignAt(rtd, 0, 0, r0 * 1000000 + 1, -6), -1);
    }
}

TEST(StandardText, WholeThousandthsAndHundredths) {
    EXPECT_EQ(ThousandthsText(4096), "4.096");
    EXPECT_EQ(ThousandthsText(-5), "-0.005");
    EXPECT_EQ(ThousandthsText(0), "0.000");
    EXPECT_EQ(ThousandthsText(-61344), "-61.344");
    EXPECT_EQ(HundredthsText(2500), "25.00");
    EXPECT_EQ(HundredthsText(-1), "-0.01");
    EXPECT_EQ(HundredthsText(0), "0.00");
    EXPECT_EQ(HundredthsText(INT64_MIN), "-92233720368547758.08");
}

}  // namespace
}  // namespace fendu::test
