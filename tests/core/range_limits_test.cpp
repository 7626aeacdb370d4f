// Every range limit of every type and entry box, through the calls the window makes: the last
// entry accepted and the first entry refused, one step apart on the grid of the entry typed
// (whole degrees for a thermocouple temperature, which the box reads as whole degrees; hundredths
// of a degree for a resistance-thermometer temperature; thousandths of a millivolt or an ohm). A
// limit moved by one step, either way, fails the case that names it. The limits are written out
// here rather than read from the catalogue, so that a change there shows.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "fendu/boxes.h"
#include "fendu/catalogue.h"

namespace fendu::test {
namespace {

enum class Box { kTcCelsius, kTcEmf, kRtdCelsius, kRtdOhms };
using enum Box;

struct LimitCase {
    Box box;
    const char* type;
    const char* last_in;    // accepted: the partner box is written, or nothing happens (B)
    const char* first_out;  // one step beyond: out of range, the entry box is emptied
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.type << " " << c.last_in << " accepted, " << c.first_out << " refused";
}

// clang-format off
constexpr LimitCase kLimits[] = {
    // Thermocouple temperatures, whole degrees. S ends at 1799.9 and R at 1775.1 degrees.
    {kTcCelsius, "S", "-50",  "-51"},  {kTcCelsius, "S", "1799", "1800"},
    {kTcCelsius, "R", "-50",  "-51"},  {kTcCelsius, "R", "1775", "1776"},
    {kTcCelsius, "B", "0",    "-1"},   {kTcCelsius, "B", "1820", "1821"},
    {kTcCelsius, "K", "-150", "-151"}, {kTcCelsius, "K", "1372", "1373"},
    {kTcCelsius, "N", "-200", "-201"}, {kTcCelsius, "N", "1372", "1373"},
    {kTcCelsius, "E", "-270", "-271"}, {kTcCelsius, "E", "1000", "1001"},
    {kTcCelsius, "J", "-210", "-211"}, {kTcCelsius, "J", "1200", "1201"},
    {kTcCelsius, "T", "-270", "-271"}, {kTcCelsius, "T", "400",  "401"},
    // Thermocouple EMFs, thousandths of a millivolt.
    {kTcEmf, "S", "-0.236", "-0.237"}, {kTcEmf, "S", "19.168", "19.169"},
    {kTcEmf, "R", "-0.227", "-0.228"}, {kTcEmf, "R", "21.192", "21.193"},
    {kTcEmf, "B", "0",      "-0.001"}, {kTcEmf, "B", "13.82",  "13.821"},
    {kTcEmf, "K", "-4.917", "-4.918"}, {kTcEmf, "K", "54.873", "54.874"},
    {kTcEmf, "N", "-3.99",  "-3.991"}, {kTcEmf, "N", "50.084", "50.085"},
    {kTcEmf, "E", "-9.835", "-9.836"}, {kTcEmf, "E", "76.373", "76.374"},
    {kTcEmf, "J", "-8.095", "-8.096"}, {kTcEmf, "J", "69.553", "69.554"},
    {kTcEmf, "T", "-6.258", "-6.259"}, {kTcEmf, "T", "20.872", "20.873"},
    // Resistance-thermometer temperatures, hundredths of a degree.
    {kRtdCelsius, "Pt10",   "-200", "-200.01"}, {kRtdCelsius, "Pt10",   "850", "850.01"},
    {kRtdCelsius, "Pt100",  "-200", "-200.01"}, {kRtdCelsius, "Pt100",  "660", "660.01"},
    {kRtdCelsius, "Pt1000", "-200", "-200.01"}, {kRtdCelsius, "Pt1000", "760", "760.01"},
    {kRtdCelsius, "Cu10",   "-50",  "-50.01"},  {kRtdCelsius, "Cu10",   "150", "150.01"},
    {kRtdCelsius, "Cu50",   "-50",  "-50.01"},  {kRtdCelsius, "Cu50",   "150", "150.01"},
    {kRtdCelsius, "Cu100",  "-50",  "-50.01"},  {kRtdCelsius, "Cu100",  "150", "150.01"},
    {kRtdCelsius, "BA1",    "-200", "-200.01"}, {kRtdCelsius, "BA1",    "650", "650.01"},
    {kRtdCelsius, "BA2",    "-200", "-200.01"}, {kRtdCelsius, "BA2",    "650", "650.01"},
    {kRtdCelsius, "G53",    "-50",  "-50.01"},  {kRtdCelsius, "G53",    "150", "150.01"},
    {kRtdCelsius, "Pt500",  "-200", "-200.01"}, {kRtdCelsius, "Pt500",  "850", "850.01"},
    {kRtdCelsius, "Pt800",  "-200", "-200.01"}, {kRtdCelsius, "Pt800",  "850", "850.01"},
    // Resistances, thousandths of an ohm. Pt10 refuses 0 ohms itself.
    {kRtdOhms, "Pt10",   "0.001", "0"},      {kRtdOhms, "Pt10",   "39.048",   "39.049"},
    {kRtdOhms, "Pt100",  "0",     "-0.001"}, {kRtdOhms, "Pt100",  "332.791",  "332.792"},
    {kRtdOhms, "Pt1000", "0",     "-0.001"}, {kRtdOhms, "Pt1000", "3636.666", "3636.667"},
    {kRtdOhms, "Cu10",   "0",     "-0.001"}, {kRtdOhms, "Cu10",   "16.427",   "16.428"},
    {kRtdOhms, "Cu50",   "0",     "-0.001"}, {kRtdOhms, "Cu50",   "116.427",  "116.428"},
    {kRtdOhms, "Cu100",  "0",     "-0.001"}, {kRtdOhms, "Cu100",  "164.27",   "164.271"},
    {kRtdOhms, "BA1",    "0",     "-0.001"}, {kRtdOhms, "BA1",    "153.294",  "153.295"},
    {kRtdOhms, "BA2",    "0",     "-0.001"}, {kRtdOhms, "BA2",    "333.247",  "333.248"},
    {kRtdOhms, "G53",    "0",     "-0.001"}, {kRtdOhms, "G53",    "87.063",   "87.064"},
    {kRtdOhms, "Pt500",  "0",     "-0.001"}, {kRtdOhms, "Pt500",  "1952.405", "1952.406"},
    {kRtdOhms, "Pt800",  "0",     "-0.001"}, {kRtdOhms, "Pt800",  "3123.849", "3123.850"},
};
// clang-format on

// What the box does with the entry; out of range when the type's name is unknown or of the other
// family, so that a misspelt case cannot pass as accepted.
BoxUpdate Typed(Box box, std::string_view type, std::string_view entry) {
    const std::optional<Sensor> sensor = FindType(type, NameMatch::kExact);
    const bool tc_box = box == kTcCelsius || box == kTcEmf;
    if (!sensor || std::holds_alternative<TcType>(*sensor) != tc_box) {
        ADD_FAILURE() << "no such type for this box: " << type;
        BoxUpdate refused;
        refused.kind = BoxUpdate::Kind::kOutOfRange;
        return refused;
    }
    switch (box) {
        case kTcCelsius:
            return CelsiusToEmf(std::get<TcType>(*sensor), entry);
        case kTcEmf:
            return EmfToCelsius(std::get<TcType>(*sensor), entry);
        case kRtdCelsius:
            return CelsiusToOhms(std::get<RtdType>(*sensor), entry);
        case kRtdOhms:
            return OhmsToCelsius(std::get<RtdType>(*sensor), entry);
    }
    return {};
}

class RangeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RangeLimit, LastEntryAcceptedNextRefused) {
    const LimitCase& c = GetParam();
    const BoxUpdate in = Typed(c.box, c.type, c.last_in);
    EXPECT_NE(in.kind, BoxUpdate::Kind::kOutOfRange) << c.type << " " << c.last_in;
    const BoxUpdate out = Typed(c.box, c.type, c.first_out);
    EXPECT_EQ(out.kind, BoxUpdate::Kind::kOutOfRange) << c.type << " " << c.first_out;
    EXPECT_TRUE(out.writes.empty()) << c.type << " " << c.first_out;
}

// "K_1372_1373", "Pt10_0p001_0", "S_m0p236_m0p237".
std::string LimitName(const ::testing::TestParamInfo<LimitCase>& info) {
    std::string name =
        std::string(info.param.type) + "_" + info.param.last_in + "_" + info.param.first_out;
    std::string spelled;
    for (char ch : name) {
        if (ch == '.')
            spelled += 'p';
        else if (ch == '-')
            spelled += 'm';
        else
            spelled += ch;
    }
    static constexpr const char* kPrefix[] = {"TcCelsius_", "TcEmf_", "RtdCelsius_", "RtdOhms_"};
    return kPrefix[static_cast<std::size_t>(info.param.box)] + spelled;
}

INSTANTIATE_TEST_SUITE_P(Limits, RangeLimit, ::testing::ValuesIn(kLimits), LimitName);

}  // namespace
}  // namespace fendu::test
