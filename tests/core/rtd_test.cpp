// Resistance-thermometer conversions, end to end, and the inverse of the forward rows that serves
// BA1 from 63.986 ohms.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "conversions.h"
#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "shown_text.h"
#include "tables.h"

namespace fendu::test {
namespace {

using enum RtdType;

// clang-format off
constexpr EntryRow<RtdType> kTemperatureRows[] = {
    // Range ends are accepted; just beyond is out of range.
    {"Pt10 upper end 850",         Pt10,     "850",     "39.048"},
    {"Pt10 above 850.001",         Pt10,     "850.001", kOut},
    {"Pt10 lower end -200",        Pt10,     "-200",    "1.000"},
    {"Pt10 below -200.001",        Pt10,     "-200.001", kOut},
    {"Pt100 upper end 660",        Pt100,    "660",     "332.791"},
    {"Pt100 above 660.5",          Pt100,    "660.5",   kOut},
    {"Pt100 lower end -200 floors", Pt100,   "-200",    "18.520"},
    {"Pt1000 upper end 760",       Pt1000,   "760",     "3636.666"},
    {"Pt1000 below -200.5",        Pt1000,   "-200.5",  kOut},
    {"Cu50 upper end 150",         Cu50,     "150",     "82.141"},
    {"Cu50 above 151",             Cu50,     "151",     kOut},
    {"Cu100 upper end 150",        Cu100,    "150",     "164.263"},
    {"BA1 lower end -200",         BA1,      "-200",    "7.949"},
    {"BA1 upper end 650",          BA1,      "650",     "153.293"},
    {"BA2 upper end 650",          BA2,      "650",     "333.247"},
    {"G53 above 151",              G53,      "151",     kOut},
    {"Pt500 upper end 850",        Pt500,    "850",     "1952.405"},
    {"Pt800 upper end 850",        Pt800,    "850",     "3123.849"},
    // A bound belongs to one side only; the neighbour would show another digit.
    {"Pt10 seam 0 owned by 1",     Pt10,     "0",       "10.000"},
    {"Pt10 just above 0",          Pt10,     "0.001",   "9.999"},
    {"Pt10 just below 0",          Pt10,     "-0.001",  "9.999"},
    {"Pt10 seam 300 owned by 3",   Pt10,     "300",     "21.205"},
    {"Pt10 seam 650 owned by 4",   Pt10,     "650",     "32.964"},
    {"Pt100 seam 0 owned by 2",    Pt100,    "0",       "100.000"},
    {"Pt100 seam 300 owned by 2",  Pt100,    "300",     "212.050"},
    {"Pt100 seam 500 owned by 3",  Pt100,    "500",     "280.980"},
    {"Cu10 seam 0 owned by 1",     Cu10,     "0",       "10.001"},
    {"Pt100 minus zero segment 2", Pt100,    "-0",      "100.000"},
    // Shared bounds: both segments write, in table order.
    {"Pt1000 150 double write",    Pt1000,   "150",     "1573.278 then 1573.252"},
    {"BA1 100 double write",       BA1,      "100",     "63.986 then 63.986"},
    {"BA2 0 double write",         BA2,      "0",       "100.000 then 100.000"},
    {"G53 50 double write",        G53,      "50",      "64.345 then 64.346"},
    // One sample per type.
    {"Pt10 at -100",               Pt10,     "-100",    "6.226"},
    {"Pt100 at -100",              Pt100,    "-100",    "60.263"},
    {"Cu10 at 25",                 Cu10,     "25",      "11.071"},
    {"BA1 at 400",                 BA1,      "400",     "114.716"},
    {"G53 at 100",                 G53,      "100",     "75.684"},
    {"Pt500 at 600",               Pt500,    "600",     "1568.540"},
    {"Pt800 at -150",              Pt800,    "-150",    "317.764"},
    {"Pt800 at 600",               Pt800,    "600",     "2509.664"},
    // Values whose last digit the evaluation order decides.
    {"Cu10 at -15 order sensitive", Cu10,    "-15",     "9.357"},
    {"Cu100 at -25 order sensitive", Cu100,  "-25",     "89.260"},
    {"G53 at 80 order sensitive",  G53,      "80",      "71.146"},
    // Entry forms.
    {"Pt100 full width",           Pt100,    "\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90", "138.510"},
    {"Pt100 fraction",             Pt100,    "100.0",   "138.510"},
    {"Pt100 not numeric",          Pt100,    "abc",     kNone},
    {"Pt100 lone minus",           Pt100,    "-",       kNone},
    // An empty entry: the nominal resistance for the platinum and copper types, nothing for the
    // others; a blank is not empty.
    {"Pt100 empty entry",          Pt100,    "",        "100.000 for the empty entry"},
    {"Pt1000 empty entry",         Pt1000,   "",        "1000.000 for the empty entry"},
    {"Cu10 empty entry",           Cu10,     "",        "10.000 for the empty entry"},
    {"BA1 empty entry",            BA1,      "",        kNone},
    {"Pt500 empty entry",          Pt500,    "",        kNone},
    {"Pt100 blank entry",          Pt100,    " ",       kNone},
};

constexpr EntryRow<RtdType> kResistanceRows[] = {
    {"Pt100 100 just below 0",     Pt100,    "100",      "-0.010"},
    {"Pt100 119.4",                Pt100,    "119.4",    "50.000"},
    {"Pt100 138.51",               Pt100,    "138.51",   "99.990"},
    {"Pt100 18.52 first converted", Pt100,   "18.52",    "-200.010"},
    {"Pt100 upper end 332.791",    Pt100,    "332.791",  "659.150"},
    {"Pt100 above 332.792",        Pt100,    "332.792",  kOut},
    {"Pt100 18.5 in the gap",      Pt100,    "18.5",     kNone},
    {"Pt100 0 in the gap",         Pt100,    "0",        kNone},
    {"Pt100 minus zero in range",  Pt100,    "-0",       kNone},
    {"Pt100 below 0",              Pt100,    "-0.001",   kOut},
    {"Pt10 lower bound 0 excluded", Pt10,    "0",        kOut},
    {"Pt10 minus zero excluded",   Pt10,     "-0",       kOut},
    {"Pt10 just above 0 accepted", Pt10,     "0.0001",   "-242.100"},
    {"Pt10 seam 10 owned by 1",    Pt10,     "10",       "0.000"},
    {"Pt10 10.001 segment 2",      Pt10,     "10.001",   "0.030"},
    {"Pt10 upper end 39.048",      Pt10,     "39.048",   "844.960"},
    {"Pt10 7.233 order sensitive", Pt10,     "7.233",    "-70.000"},
    {"Pt1000 seam 1000 owned by 2", Pt1000,   "1000",    "0.000"},
    {"Pt1000 upper end 3636.666",  Pt1000,   "3636.666", "757.840"},
    {"Pt1000 185.1 in the gap",    Pt1000,   "185.1",    kNone},
    {"Pt800 seam 800 owned by 2",  Pt800,    "800",      "0.000"},
    {"Pt800 seam 2509.664 owned by 2", Pt800,   "2509.664", "600.000"},
    {"Pt800 upper end 3123.849",   Pt800,    "3123.849", "850.000"},
    {"Pt500 seam 500 owned by 1",  Pt500,    "500",      "-0.010"},
    {"Pt500 seam 1568.54 owned by 3", Pt500,   "1568.54", "600.000"},
    {"Pt500 upper end 1952.405",   Pt500,    "1952.405", "850.000"},
    {"BA2 100 double write",       BA2,      "100",      "0.000 then -0.010"},
    {"BA2 upper end 333.247",      BA2,      "333.247",  "649.920"},
    {"G53 seam 64.346 owned by 1", G53,      "64.346",   "50.000"},
    {"G53 upper end 87.063",       G53,      "87.063",   "149.990"},
    {"Cu10 upper end 16.427",      Cu10,     "16.427",   "150.000"},
    {"Cu50 50 just below 0",       Cu50,     "50",       "-0.010"},
    {"Cu50 upper end 116.427",     Cu50,     "116.427",  "305.650"},
    {"Cu50 above 116.428",         Cu50,     "116.428",  kOut},
    {"Cu100 100",                  Cu100,    "100",      "0.000"},
    {"Cu100 upper end 164.27",     Cu100,    "164.27",   "150.020"},
    {"Cu100 above 164.28",         Cu100,    "164.28",   kOut},
    // BA1: the tabulated cubic up to 63.986, the inverse of the forward polynomial from there.
    {"BA1 7.948 in the gap",       BA1,      "7.948",    kNone},
    {"BA1 7.949 first converted",  BA1,      "7.949",    "-200.010"},
    {"BA1 46 just below 0",        BA1,      "46",       "-0.010"},
    {"BA1 63.986 double write",    BA1,      "63.986",   "99.200 then 100.000"},
    {"BA1 69.189 root just below 129.5", BA1, "69.189",  "129.500"},
    {"BA1 102.542 root just below 325.33", BA1, "102.542", "325.330"},
    {"BA1 114.716 inverse",        BA1,      "114.716",  "399.990"},
    {"BA1 upper end 153.294",      BA1,      "153.294",  "650.000"},
    {"BA1 above 153.295",          BA1,      "153.295",  kOut},
    {"Pt100 not numeric",          Pt100,    "abc",      kNone},
    // An empty entry: the lowest temperature for the platinum and copper types, nothing for the
    // others; a blank is not empty.
    {"Pt10 empty entry",           Pt10,     "",         "-200.000 for the empty entry"},
    {"Pt100 empty entry",          Pt100,    "",         "-200.000 for the empty entry"},
    {"Cu50 empty entry",           Cu50,     "",         "-50.000 for the empty entry"},
    {"Cu100 empty entry",          Cu100,    "",         "-50.000 for the empty entry"},
    {"G53 empty entry",            G53,      "",         kNone},
    {"Pt800 empty entry",          Pt800,    "",         kNone},
    {"Pt100 blank entry",          Pt100,    " ",        kNone},
};
// clang-format on

class CelsiusToOhmsRows : public ::testing::TestWithParam<EntryRow<RtdType>> {};

TEST_P(CelsiusToOhmsRows, ShowsResistance) {
    const EntryRow<RtdType>& row = GetParam();
    EXPECT_EQ(Shown(CelsiusToOhms(row.type, row.entry)), row.shown)
        << TypeData(row.type).name << " entry \"" << row.entry << "\"";
}

INSTANTIATE_TEST_SUITE_P(Rows, CelsiusToOhmsRows, ::testing::ValuesIn(kTemperatureRows),
                         RowTestName<EntryRow<RtdType>>);

class OhmsToCelsiusRows : public ::testing::TestWithParam<EntryRow<RtdType>> {};

TEST_P(OhmsToCelsiusRows, ShowsTemperature) {
    const EntryRow<RtdType>& row = GetParam();
    EXPECT_EQ(Shown(OhmsToCelsius(row.type, row.entry)), row.shown)
        << TypeData(row.type).name << " entry \"" << row.entry << "\"";
}

INSTANTIATE_TEST_SUITE_P(Rows, OhmsToCelsiusRows, ::testing::ValuesIn(kResistanceRows),
                         RowTestName<EntryRow<RtdType>>);

// Each write carries the general text of its cut value; the text of an empty entry has none.
TEST(RtdBoxes, WritesCarryTheirGeneralText) {
    const BoxUpdate twice = CelsiusToOhms(Pt1000, "150");
    ASSERT_EQ(twice.writes.size(), 2u);
    EXPECT_EQ(twice.writes[0].general_text, " 1573.278");
    EXPECT_EQ(twice.writes[1].general_text, " 1573.252");
    const BoxUpdate hundredths = OhmsToCelsius(Pt100, "100");
    ASSERT_EQ(hundredths.writes.size(), 1u);
    EXPECT_EQ(hundredths.writes[0].general_text, "-0.01");
    const BoxUpdate empty = OhmsToCelsius(Pt100, "");
    ASSERT_EQ(empty.writes.size(), 1u);
    EXPECT_EQ(empty.writes[0].general_text, std::nullopt);
}

// The cut is what floors these: uncut, each lies a hair above the value it shows.
TEST(RtdSegments, CutDecidesTheLastDigit) {
    // Pt100 at -200 lies just below 18.521, shown 18.520.
    const double ohms = Evaluate(kPt100Forward[0], -200.0);
    EXPECT_GT(ohms, 18.52);
    EXPECT_LT(ohms, 18.521);
    // Pt100 at 100 ohms lies a hair below 0 degrees, shown -0.010.
    const double celsius = Evaluate(kPt100Reverse[1], 100.0);
    EXPECT_LT(celsius, 0.0);
    EXPECT_GT(celsius, -1e-9);
}

TEST(RtdConversions, NotANumberIsOutOfRange) {
    for (RtdType type : kRtdTypes) {
        EXPECT_TRUE(RtdTemperatureToResistance(type, std::nan("")).out_of_range);
        EXPECT_TRUE(RtdResistanceToTemperature(type, std::nan("")).out_of_range);
    }
}

// The inverse serving BA1 from 63.986 to 153.294 ohms, against the forward rows it inverts.
class Ba1Inverse : public ::testing::Test {
protected:
    static double Forward(double t) { return Evaluate(kBA1Forward[1], t); }
    static double Inverse(double r) { return Evaluate(kBA1Reverse[1], r); }
    // What the temperature box shows for a whole number of milliohms typed ("63.986").
    static std::string ShownFor(int milliohms) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, milliohms / 1000.0,
                                       std::chars_format::fixed, 3);
        const BoxUpdate update = OhmsToCelsius(BA1, std::string_view(text, end.ptr - text));
        return update.writes.empty() ? "" : update.writes.back().text;
    }
};

// The root of the upper forward row to the last bit, by bisection over [99, 651].
double Ba1Root(double r) {
    double lo = 99.0;
    double hi = 651.0;
    for (;;) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        if (Evaluate(kBA1Forward[1], mid) < r)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

// A cut temperature as the box shows it, from the root itself.
std::string ShownCut(double t) {
    return FormatWithPattern(GeneralText(CutHundredths(t)), Pattern::kThousandths);
}

// The milliohms whose root lies a few units in the last place below a hundredth: rounded to the
// millionth of a degree, they show that hundredth, one more than the root cut at once.
// clang-format off
constexpr struct { int milliohms; const char* shown; } kRoundedUp[] = {
    {63986,  "100.000"}, {69189,  "129.500"}, {75079,  "163.220"}, {85935,  "226.310"},
    {86776,  "231.250"}, {102542, "325.330"}, {117736, "418.810"}, {119705, "431.140"},
    {133259, "517.450"}, {134603, "526.150"}, {138661, "552.580"},
};
// clang-format on

TEST_F(Ba1Inverse, EveryMilliohmShowsItsRoot) {
    double previous = -std::numeric_limits<double>::infinity();
    std::size_t next = 0;
    for (int milliohms = 63986; milliohms <= 153294; ++milliohms) {
        const double r = milliohms / 1000.0;
        const double t = Inverse(r);
        const double root = std::min(Ba1Root(r), 650.0);  // 153.294 lies a little above 650
        ASSERT_LE(std::fabs(t - root), 5e-7 + 1e-12) << "R " << r << " t " << t;
        ASSERT_EQ(std::round(t * 1e6) / 1e6, t) << "R " << r;
        ASSERT_GE(t, previous) << "not increasing at R " << r;
        previous = t;
        const std::string shown = ShownFor(milliohms);
        if (next < std::size(kRoundedUp) && kRoundedUp[next].milliohms == milliohms) {
            EXPECT_EQ(shown, kRoundedUp[next].shown) << "R " << r;
            EXPECT_EQ(std::llround(CutHundredths(t) * 100),
                      std::llround(CutHundredths(root) * 100) + 1)
                << "R " << r;
            ++next;
        } else {
            ASSERT_EQ(shown, ShownCut(root)) << "R " << r;
        }
    }
    EXPECT_EQ(next, std::size(kRoundedUp));
}

TEST_F(Ba1Inverse, EveryHundredthOfADegreeMapsBackExactly) {
    for (int hundredths = 10000; hundredths <= 65000; ++hundredths) {
        const double t = hundredths / 100.0;
        const double r = Forward(t);
        if (r > 153.294) break;  // the last hundredths of 650 lie beyond the accepted range
        ASSERT_EQ(Inverse(r), t) << "t " << t;
    }
}

TEST_F(Ba1Inverse, RangeEnds) {
    EXPECT_EQ(Inverse(63.986), 100.0);
    // The root for 153.294 ohms lies a little above 650 degrees; the type's range ends there.
    EXPECT_GT(Ba1Root(153.294), 650.0);
    EXPECT_EQ(Inverse(153.294), 650.0);
}

TEST(RtdTypes, CatalogueInOrder) {
    const char* names[] = {"Pt10", "Pt100", "Pt1000", "Cu10",  "Cu50", "Cu100",
                           "BA1",  "BA2",   "G53",    "Pt500", "Pt800"};
    for (std::size_t i = 0; i < kRtdTypes.size(); ++i)
        EXPECT_EQ(TypeData(kRtdTypes[i]).name, names[i]);
    EXPECT_EQ(TypeData(BA1).nominal_text, "46.000");
    EXPECT_FALSE(TypeData(BA1).nominal_on_empty);
    EXPECT_EQ(TypeData(Cu50).empty_resistance_text, "-50.000");
    EXPECT_EQ(TypeData(G53).empty_resistance_text, std::nullopt);
}

}  // namespace
}  // namespace fendu::test
