// Entries at any decimal a bench produces, with the standard's functions: temperatures to 0.0001
// degree, readings to 0.000001 mV or ohm, in --at, --check, --points, --from/--to and the
// reference junction; more places refused naming the finest.
//
// The expected values were computed apart from the program, from the coefficients of IEC
// 60584-1:2013 and IEC 60751:2008 in 40-digit decimal arithmetic (and checked against the
// tabulated whole degrees of tests/data/its90/); the exact value is beside each.
#include "refusal.h"
#include "table_test.h"

namespace fendu::table {
namespace {

std::string ValueOf(const std::vector<std::string_view>& arguments) {
    const Invocation invocation = ParseCommandLine(arguments);
    EXPECT_EQ(invocation.action, Invocation::Action::kValue) << invocation.error;
    return RenderValue(invocation.table);
}

Invocation Refused(const std::vector<std::string_view>& arguments,
                   Language language = Language::kEnglish) {
    const Invocation invocation = ParseCommandLine(arguments, language);
    EXPECT_EQ(invocation.action, Invocation::Action::kError) << arguments[0];
    return invocation;
}

// The verdict's line of the one point, and whether it is inside.
std::string CheckLineOf(const std::vector<std::string_view>& arguments) {
    const Invocation invocation = ParseCommandLine(arguments);
    EXPECT_EQ(invocation.action, Invocation::Action::kCheck) << invocation.error;
    if (invocation.action != Invocation::Action::kCheck) return {};
    // The line may wrap at the width; one very wide keeps it whole.
    Table table = invocation.table;
    table.width = 1000;
    const std::vector<std::string> lines = Lines(RenderCheck(table, invocation.checks).text);
    return lines.size() > 3 ? lines[lines.size() - 3] : std::string();
}

TEST(FineEntries, OneValueRoundedOnceAtTheAnswersPlaces) {
    struct Case {
        std::vector<std::string_view> args;
        const char* printed;
    };
    const Case cases[] = {
        // S: E(1084.62) = 10.57480127 mV, the copper point.
        {{"S", "--standard", "--at", "1084.62"}, "10.575"},
        // S: E(419.527) = 3.44688830 mV, the zinc point.
        {{"S", "--standard", "--at", "419.527"}, "3.447"},
        {{"S", "--standard", "--at", "419.527", "--places", "4"}, "3.4469"},
        // Pt100: R(100) = 138.5055 Ω exactly.
        {{"Pt100", "--standard", "--at", "100", "--places", "4"}, "138.5055"},
        // With a class, its tolerance at the entry itself: class A at 99.987 ℃ is 0.349974 ℃,
        // R(99.987) = 138.50056935 Ω, the larger change of R over ±0.349974 ℃ 0.13274574 Ω.
        {{"Pt100", "--standard", "--at", "99.987", "--tolerance", "A", "--places", "4"},
         "138.5006 ±0.349974 ℃ (±0.1327 Ω)"},
        // Pt100: the t where R(t) = 138.5062 Ω is 100.00184560 ℃.
        {{"Pt100", "--standard", "--reverse", "--at", "138.5062"}, "100.00"},
        {{"Pt100", "--standard", "--reverse", "--at", "138.5062", "--places", "3"}, "100.002"},
        // K against a junction at 23.5678 ℃: E(100) - E(23.5678) = 3.15397976 mV; the t where
        // E(t) = 3.1 + E(23.5678) is 98.69546082 ℃.
        {{"K", "--standard", "--reference-junction", "23.5678", "--at", "100"}, "3.154"},
        {{"K", "--standard", "--reference-junction", "23.5678", "--at", "100", "--places", "4"},
         "3.1540"},
        {{"K", "--standard", "--reference-junction", "23.5678", "--reverse", "--at", "3.1"},
         "98.70"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueOf(c.args), std::string(c.printed) + "\n") << c.args[0] << " " << c.args[2];
}

TEST(FineEntries, VerdictAtTheExactTemperature) {
    // Class A at 99.987 ℃ is 0.15 + 0.002 * 99.987 = 0.349974 ℃, at the temperature itself (at
    // the nearest tenth it would be 0.35); R(99.987) = 138.50056935 Ω; the tolerance in Ω the
    // larger change of R over ±0.349974 ℃, 0.13274574 Ω.
    EXPECT_EQ(CheckLineOf({"Pt100", "--standard", "--tolerance", "A", "--check", "99.987=138.62"}),
              "99.987 ℃: nominal 138.501 Ω, reading 138.620 Ω, deviation +0.119 Ω (+0.31 ℃), "
              "tolerance ±0.349974 ℃ (±0.133 Ω): inside");
    // Four places asked: the nominal 138.5055 Ω and the tolerance 0.13275 Ω at four, the
    // deviation in ℃ at three.
    EXPECT_EQ(CheckLineOf({"Pt100", "--standard", "--tolerance", "A", "--check", "100=138.5062",
                           "--places", "4"}),
              "100.0 ℃: nominal 138.5055 Ω, reading 138.5062 Ω, deviation +0.0007 Ω (+0.002 ℃), "
              "tolerance ±0.35 ℃ (±0.1328 Ω): inside");
    // A reading at three places against the nominal at four: the deviation at four.
    EXPECT_EQ(CheckLineOf({"Pt100", "--standard", "--tolerance", "A", "--check", "100=138.51",
                           "--places", "4"}),
              "100.0 ℃: nominal 138.5055 Ω, reading 138.510 Ω, deviation +0.0045 Ω (+0.012 ℃), "
              "tolerance ±0.35 ℃ (±0.1328 Ω): inside");
    // A reading to 0.0001 mV against the nominal at three places: S's E(500) = 4.23329417 mV.
    EXPECT_EQ(CheckLineOf({"S", "--standard", "--tolerance", "1", "--check", "500=4.2336"}),
              "500 ℃: nominal 4.233 mV, reading 4.2336 mV, deviation +0.0006 mV (+0.06 ℃), "
              "tolerance ±1.0 ℃ (±0.010 mV): inside");
    // K's E(500) = 20.64428639 mV; the larger change of E over ±3.75 ℃ 0.15986622 mV.
    EXPECT_EQ(CheckLineOf({"K", "--standard", "--tolerance", "2", "--check", "500=20.6445",
                           "--places", "4"}),
              "500 ℃: nominal 20.6443 mV, reading 20.6445 mV, deviation +0.0002 mV (+0.005 ℃), "
              "tolerance ±3.75 ℃ (±0.1599 mV): inside");
    // The class's bound at the exact temperature: 450.0001 ℃ lies beyond class A.
    EXPECT_EQ(Refused({"Pt100", "--standard", "--tolerance", "A", "--check", "450.0001=200"}).error,
              "--check '450.0001=200': class A of Pt100 covers -100 to 450 ℃");
    // S reads nowhere near 20.6445 mV at 500 ℃ (nor anywhere): refused as no reading, not for its
    // places.
    EXPECT_EQ(Refused({"S", "--standard", "--tolerance", "1", "--check", "500=20.6445"}).error,
              "--check '500=20.6445': the reading 20.6445 mV lies beyond every reading of S's "
              "table; give a reading from -0.235 to 18.693 mV");
}

TEST(FineEntries, ToleranceAtTheExactTemperature) {
    const std::optional<ToleranceClass> a = FindToleranceClass(RtdType::Pt100, "A");
    const std::optional<ToleranceClass> s1 = FindToleranceClass(TcType::S, "1");
    ASSERT_TRUE(a && s1);
    EXPECT_EQ(ToleranceAtE8(*a, {99987, 3}), 34997400);
    EXPECT_EQ(ToleranceTextE8(34997400), "0.349974");
    EXPECT_EQ(ToleranceAtE8(*a, {1000, 1}), ToleranceAt(*a, 1000).value_or(0) * 1000);
    EXPECT_EQ(ToleranceAtE8(*a, {-1000001, 4}), std::nullopt);
    EXPECT_EQ(ToleranceAtE8(*a, {-1000000, 4}), 35000000);
    // S class 1 just above 1100 ℃: 1.0 + 0.003 * 0.0001.
    EXPECT_EQ(ToleranceAtE8(*s1, {11000001, 4}), 100000030);
    EXPECT_EQ(ToleranceAtE8(*s1, {110000001, 5}), std::nullopt);  // finer than 0.0001 ℃
}

TEST(FineEntries, PointsFromAndTo) {
    // The worksheet's points at the places of the finest; class A at 0.01 ℃ is 0.15002 ℃.
    const Invocation sheet = Parse({"Pt100", "--standard", "--sheet", "--tolerance", "A",
                                    "--points", "99.987,100,0.01", "--format", "csv"});
    ASSERT_EQ(sheet.action, Invocation::Action::kSheet) << sheet.error;
    const std::vector<std::string> rows =
        Lines(RenderSheet(sheet.table, sheet.points, sheet.format));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], "1,99.987,138.501,0.349974,0.133,,,Pt100,IEC 60751:2008,,A");
    EXPECT_EQ(rows[2], "2,100.000,138.506,0.35,0.133,,,Pt100,IEC 60751:2008,,A");
    EXPECT_EQ(rows[3], "3,0.010,100.004,0.15002,0.059,,,Pt100,IEC 60751:2008,,A");
    // A finer --from is the first grid point at or above it, a finer --to the last at or below.
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {{"K", "--standard", "--from", "99.5", "--to", "101.9999"}, {"100", "101"}},
        {{"K", "--standard", "--from", "100.0001", "--to", "102"}, {"101", "102"}},
        {{"K", "--standard", "--from", "-1.5", "--to", "-0.0001"}, {"-1"}},
        {{"Pt100", "--standard", "--step", "0.1", "--from", "99.95", "--to", "100.04"}, {"100.0"}},
        {{"K", "--standard", "--reverse", "--step", "0.001", "--from", "4.0955", "--to",
          "4.097999"},
         {"4.096", "4.097"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args = c.args;
        args.insert(args.end(), {"--format", "csv"});
        std::vector<std::string> entries;
        for (const std::string& line : Lines(Output(args)))
            if (!line.starts_with('c') && !line.starts_with('m') && !line.starts_with('o'))
                entries.push_back(line.substr(0, line.find(',')));
        EXPECT_EQ(entries, c.entries) << c.args[3];
    }
}

TEST(FineEntries, MorePlacesThanTheFinestAreRefused) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
        const char* field;
    };
    const Case cases[] = {
        {{"K", "--standard", "--tolerance", "2", "--check", "100.00001=4.1"},
         "--check '100.00001' has more places than the standard takes; the finest is 0.0001 ℃",
         "The temperature takes 0.0001 ℃ at the finest"},
        {{"Pt100", "--standard", "--tolerance", "A", "--check", "100=138.5062001"},
         "--check '100=138.5062001': the reading '138.5062001' has more places than the standard "
         "takes; the finest is 0.000001 Ω",
         "The reading takes 0.000001 Ω at the finest"},
        {{"Pt100", "--standard", "--sheet", "--points", "0,0.12345"},
         "--points '0.12345' has more places than the standard takes; the finest is 0.0001 ℃",
         "Each point takes 0.0001 ℃ at the finest"},
        {{"K", "--standard", "--from", "99.12345"},
         "--from '99.12345' has more places than the standard takes; the finest is 0.0001 ℃",
         "The first entry takes 0.0001 ℃ at the finest"},
        {{"K", "--standard", "--reverse", "--step", "0.001", "--to", "4.0000001"},
         "--to '4.0000001' has more places than the standard takes; the finest is 0.000001 mV",
         "The last entry takes 0.000001 mV at the finest"},
        {{"K", "--standard", "--reference-junction", "23.56789", "--at", "100"},
         "--reference-junction '23.56789' has more places than the standard takes; the finest "
         "is 0.0001 ℃",
         "The reference junction takes 0.0001 ℃ at the finest"},
        {{"S", "--standard", "--at", "1084.62001"},
         "--at '1084.62001' has more places than the standard takes; the finest is 0.0001 ℃",
         "The entry takes 0.0001 ℃ at the finest"},
    };
    for (const Case& c : cases) {
        const Invocation refused = Refused(c.args);
        EXPECT_EQ(refused.error, c.message);
        EXPECT_EQ(refused.refusal.kind, Refusal::Kind::kTooManyPlaces) << c.message;
        EXPECT_EQ(FieldText(refused.refusal, Language::kEnglish), c.field);
    }
    // The finest itself is taken.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"K", "--standard", "--tolerance", "2", "--check",
                                        "100.0001=4.1"},
          {"Pt100", "--standard", "--tolerance", "A", "--check", "100=138.506201"},
          {"Pt100", "--standard", "--sheet", "--points", "0.0001"},
          {"K", "--standard", "--from", "99.1234"},
          {"K", "--standard", "--reference-junction", "23.5678", "--at", "100"}})
        EXPECT_NE(Parse(args).action, Invocation::Action::kError) << Parse(args).error;
    // In Chinese, for the command line and for the page's field.
    const Invocation zh = Refused({"K", "--standard", "--from", "99.12345"}, Language::kChinese);
    EXPECT_EQ(zh.error, "--from '99.12345' 的小数位多于标准所取；最细为 0.0001 ℃");
    EXPECT_EQ(FieldText(zh.refusal, Language::kChinese), "起始值最细为 0.0001 ℃");
    const Invocation reading =
        Refused({"Pt100", "--standard", "--tolerance", "A", "--check", "100=138.5062001"},
                Language::kChinese);
    EXPECT_EQ(reading.error,
              "--check '100=138.5062001'：读数 '138.5062001' 的小数位多于标准所取；最细为 "
              "0.000001 Ω");
    EXPECT_EQ(FieldText(reading.refusal, Language::kChinese), "读数最细为 0.000001 Ω");
}

// A table and a worksheet against a junction at 23.5678 ℃: E(23.5678) = 0.94225046 mV; E(t) -
// E(23.5678) at 98, 99, 100, 101 and 500 ℃ is 3.07121272, 3.11260361, 3.15397976, 3.19534057 and
// 19.70203593 mV, at 11 ℃ -0.50545253 mV (-0.506 against 23.57 ℃); the t where E(t) = 3.2 +
// E(23.5678) is 101.11267713 ℃, for 3.02 mV 96.76317698 ℃ (96.77 against 23.57 ℃).
TEST(FineEntries, TablesAgainstAFineJunction) {
    const std::string csv = Output({"K", "--standard", "--reference-junction", "23.5678", "--from",
                                    "98", "--to", "101", "--format", "csv"});
    EXPECT_EQ(csv,
              "celsius,mV,type,direction,functions,reference_junction_celsius,class\n"
              "98,3.071,K,forward,IEC 60584-1:2013,23.5678,\n"
              "99,3.113,K,forward,IEC 60584-1:2013,23.5678,\n"
              "100,3.154,K,forward,IEC 60584-1:2013,23.5678,\n"
              "101,3.195,K,forward,IEC 60584-1:2013,23.5678,\n");
    const auto last = [](std::vector<std::string_view> args) {
        args.insert(args.begin(), {"K", "--standard", "--reference-junction", "23.5678"});
        args.insert(args.end(), {"--format", "csv"});
        return WithoutIdentity(Lines(Output(args)).back());
    };
    EXPECT_EQ(last({"--from", "11", "--to", "11"}), "11,-0.505");
    EXPECT_EQ(last({"--reverse", "--step", "0.1", "--from", "3.2", "--to", "3.2"}), "3.2,101.11");
    EXPECT_EQ(last({"--reverse", "--step", "0.01", "--from", "3.02", "--to", "3.02"}),
              "3.02,96.76");
    const Invocation sheet = Parse({"K", "--standard", "--reference-junction", "23.5678", "--sheet",
                                    "--tolerance", "2", "--points", "500"});
    ASSERT_EQ(sheet.action, Invocation::Action::kSheet) << sheet.error;
    const std::string text = RenderSheet(sheet.table, sheet.points, Format::kText);
    EXPECT_NE(text.find("Reference junction: 23.5678 ℃, E(T) = 0.942 mV"), std::string::npos);
    EXPECT_NE(text.find("|     500 |    19.702 |"), std::string::npos) << text;
}

TEST(FineEntries, BeyondTheValuesIsOutsideNotOffTheStep) {
    EXPECT_EQ(Refused({"Pt100", "--standard", "--reverse", "--at", "0.000001"}).refusal.kind,
              Refusal::Kind::kOutsideRange);
    EXPECT_EQ(Refused({"K", "--standard", "--at", "1372.0001"}).refusal.kind,
              Refusal::Kind::kOutsideRange);
    // Between the range's end and the first grid point with a value.
    EXPECT_EQ(Refused({"Pt100", "--standard", "--reverse", "--at", "18.525"}).error,
              "--at '18.525': the table gives Pt100 no value there; values exist from 18.53 to "
              "390.48 Ω");
}

TEST(FineEntries, TheBookletKeepsTheWindowsRulesAndSaysSo) {
    EXPECT_EQ(Refused({"Pt100", "--at", "100.05"}).error,
              "--at '100.05' is not a multiple of 0.1 ℃; give a multiple of 0.1 ℃ from -200.0 to "
              "660.0 ℃; the window takes no more places, --standard takes 0.0001 ℃");
    EXPECT_EQ(Refused({"K", "--tolerance", "2", "--check", "100=4.0955"}).error,
              "--check '100=4.0955': the reading '4.0955' is not a number of mV to 0.001 at most; "
              "--standard takes readings to 0.000001 mV");
    EXPECT_EQ(Refused({"K", "--from", "99.5"}, Language::kChinese).error,
              "--from '99.5' 不是整数度；请给出 -150 至 1372 ℃ 之间的整数度；窗口不取更多小数位，"
              "--standard 可取到 0.0001 ℃");
    // A type without standard functions is not pointed to them.
    EXPECT_EQ(Refused({"Cu50", "--at", "100.05"}).error.find("--standard"), std::string::npos);
    // The booklet's junction stays at hundredths, as the window reads a printed table.
    EXPECT_EQ(Refused({"K", "--reference-junction", "23.5678"}).refusal.kind,
              Refusal::Kind::kOffStep);
}

}  // namespace
}  // namespace fendu::table
