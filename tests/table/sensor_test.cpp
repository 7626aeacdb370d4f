// fendu-table --sensor FILE: a calibrated sensor's own table, value and verdict through Run, with
// the sensor files in memory as the page gives them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "memory_files.h"

namespace fendu::table {
namespace {

double Number(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc()) << text;
    (void)end;
    return value;
}

// An SPRT with no deviation (a = b = 0) reads rtp · Wr(t90): the reference function at the fixed
// points of ITS-90's Table 1, through the whole command line.
TEST(Sensor, SprtWithoutDeviationReadsTheReferenceFunctionAtTheFixedPoints) {
    struct Case {
        const char* subrange;
        const char* coefficients;
        std::string_view t90;
        double wr;  // ITS-90 Table 1
    };
    const Case cases[] = {
        {"3.3.2.2", "a8 = 0\nb8 = 0\n", "419.527", 2.56891730},          // Zn
        {"3.3.2.1", "a7 = 0\nb7 = 0\nc7 = 0\n", "660.323", 3.37600860},  // Al
        {"3.3.3", "a5 = 0\nb5 = 0\n", "-38.8344", 0.84414211},           // Hg
        {"3.3.1.3", "a4 = 0\nb4 = 0\n", "-189.3442", 0.21585975},        // Ar
    };
    for (const Case& c : cases) {
        ExampleRun run;
        run.files.files["s.toml"] =
            std::string("kind = \"sprt\"\n[sprt]\nrtp = 25\nsubrange = \"") + c.subrange + "\"\n" +
            c.coefficients;
        const Outcome forward = run({"--sensor", "s.toml", "--at", c.t90, "--places", "4"});
        ASSERT_EQ(forward.status, kPassed) << forward.error;
        const double ohms = Number(forward.output);
        EXPECT_NEAR(ohms, 25.0 * c.wr, 0.00005 + 1e-9) << c.t90;
        // And back: the temperature of that resistance, to 0.001 ℃.
        const std::string r = forward.output.substr(0, forward.output.size() - 1);
        const Outcome back = run({"--sensor", "s.toml", "--reverse", "--at", r, "--places", "3"});
        ASSERT_EQ(back.status, kPassed) << back.error;
        EXPECT_NEAR(Number(back.output), Number(std::string(c.t90)), 0.0015) << c.t90;
    }
}

// The certificate's SPRT (R(0.01 ℃), a8, b8): a resistance to T90 and back, right to 0.001 ℃.
TEST(Sensor, SprtResistanceToTemperatureAndBack) {
    ExampleRun run;
    for (std::string_view t : {"0.01", "25", "100", "156.5985", "231.928", "419.527"}) {
        const Outcome r = run({"--sensor", "sprt-a8b8.toml", "--at", t, "--places", "4"});
        ASSERT_EQ(r.status, kPassed) << r.error;
        const std::string ohms = r.output.substr(0, r.output.size() - 1);
        const Outcome back =
            run({"--sensor", "sprt-a8b8.toml", "--reverse", "--at", ohms, "--places", "3"});
        ASSERT_EQ(back.status, kPassed) << back.error;
        EXPECT_NEAR(Number(back.output), Number(std::string(t)), 0.001) << t;
    }
    // R(0.01 ℃) is the certificate's rtp.
    EXPECT_EQ(run({"--sensor", "sprt-a8b8.toml", "--at", "0.01", "--places", "4"}).output,
              "25.5443\n");
    // The bench's reading of the brief: 25.54426 Ω is a hair below 0.01 ℃.
    EXPECT_EQ(run({"--sensor", "sprt-a8b8.toml", "--reverse", "--at", "25.54426"}).output,
              "0.01\n");
}

// The title names the sensor and its certificate, in every format and in Chinese; the cells are
// the --at values of their entries.
TEST(Sensor, TheTableNamesTheSensorAndItsCertificate) {
    ExampleRun run;
    const Outcome text = run({"--sensor", "pt100-cvd.toml", "--from", "0", "--to", "20"});
    ASSERT_EQ(text.status, kPassed) << text.error;
    const std::string head = text.output.substr(0, text.output.find("\n\n"));
    for (const char* part : {"Pt100", "PT-0042", "R-2026-0421", "2026-10-12"})
        EXPECT_NE(head.find(part), std::string::npos) << part << " in " << head;
    const Outcome csv =
        run({"--sensor", "pt100-cvd.toml", "--from", "0", "--to", "1", "--format", "csv"});
    EXPECT_NE(csv.output.find("0,100.040,Pt100,forward,sensor PT-0042; certificate R-2026-0421 "
                              "of 2026-10-12,,\n"),
              std::string::npos)
        << csv.output;
    const Outcome zh = run({"--sensor", "sprt-a8b8.toml", "--to", "10"}, Language::kChinese);
    EXPECT_NE(zh.output.find("SPRT"), std::string::npos);
    EXPECT_NE(zh.output.find("传感器 SPR-1234，证书 T-2026-0815（2026-11-03）"), std::string::npos)
        << zh.output;
    // The markdown and the cells: 20 ℃ as --at gives it, not the standard's 107.794.
    const Outcome md =
        run({"--sensor", "pt100-cvd.toml", "--from", "20", "--to", "20", "--format", "markdown"});
    const Outcome at = run({"--sensor", "pt100-cvd.toml", "--at", "20"});
    EXPECT_NE(md.output.find(at.output.substr(0, at.output.size() - 1)), std::string::npos);
    EXPECT_NE(at.output, "107.794\n");
    EXPECT_NE(md.output.find("PT-0042"), std::string::npos);
}

// A thermocouple's own table: E(t) = Eref(t) + ΔE(t) within the file's range 300 .. 1100 ℃, at the
// copper point the EMF of its certificate to within the fit's residual.
TEST(Sensor, AThermocouplesOwnTable) {
    ExampleRun run;
    const Outcome table = run({"--sensor", "type-s-zn-al-cu.toml"});
    ASSERT_EQ(table.status, kPassed) << table.error;
    EXPECT_NE(table.output.find("\n 300  2.324"), std::string::npos) << table.output;
    EXPECT_NE(table.output.find("\n1100 "), std::string::npos);
    EXPECT_EQ(table.output.find("\n 290 "), std::string::npos) << "below the validity range";
    EXPECT_EQ(run({"--sensor", "type-s-zn-al-cu.toml", "--at", "1084.62"}).output, "10.580\n");
    // Its own, not the standard's: S at 1000 ℃ is 9.587 mV, this one reads 5 µV more.
    EXPECT_EQ(run({"S", "--standard", "--at", "1000"}).output, "9.587\n");
    EXPECT_EQ(run({"--sensor", "type-s-zn-al-cu.toml", "--at", "1000"}).output, "9.592\n");
    const Outcome reverse =
        run({"--sensor", "type-s-zn-al-cu.toml", "--reverse", "--at", "10.5805", "--places", "3"});
    EXPECT_NEAR(Number(reverse.output), 1084.62, 0.02) << reverse.output;
}

// A verdict and a worksheet take the sensor's own nominal, the class of its nominal type.
TEST(Sensor, CheckAndSheetUseTheOwnFunction) {
    ExampleRun run;
    const Outcome check =
        run({"--sensor", "pt100-cvd.toml", "--tolerance", "A", "--check", "100=138.5"});
    EXPECT_EQ(check.status, kPassed) << check.error;
    EXPECT_NE(check.output.find("nominal 138.547 Ω"), std::string::npos) << check.output;
    const Outcome sheet =
        run({"--sensor", "pt100-cvd.toml", "--sheet", "--points", "0,100", "--tolerance", "A"});
    EXPECT_NE(sheet.output.find("100.040"), std::string::npos) << sheet.output;
    EXPECT_NE(sheet.output.find("PT-0042"), std::string::npos);
}

TEST(Sensor, Refusals) {
    ExampleRun run;
    run.files.files["bad.toml"] =
        "kind = \"sprt\"\n[sprt]\nrtp = 25.5\nsubrange = \"3.3.2.2\"\n"
        "a8 = \"x\"\nb8 = 0\n";
    const std::map<std::vector<std::string_view>, std::string> refusals = {
        {{"--sensor", "none.toml"}, "--sensor 'none.toml': the file cannot be read"},
        {{"--sensor", "bad.toml"},
         "--sensor 'bad.toml': sensor file line 5: sprt.a8: should be number"},
        {{"--sensor", "pt100-cvd.toml", "--at", "300"},
         "--at '300' lies outside the sensor's validity range -50 .. 250 ℃"},
        {{"--sensor", "pt100-cvd.toml", "--reverse", "--at", "20"},
         "--at '20': the sensor reads no 20 Ω within its validity range -50 .. 250 ℃"},
        {{"--sensor", "pt100-cvd.toml", "--at", "25.00001"},
         "--at '25.00001' has more places than the sensor's entries take; the finest is 0.0001 ℃"},
        {{"--sensor", "pt100-cvd.toml", "--at", "abc"},
         "--at 'abc' is not a number; give a number of ℃ to 0.0001 ℃"},
        {{"--sensor", "pt100-cvd.toml", "--standard"},
         "--sensor gives the sensor's own values, against 0 ℃; leave out --standard"},
        {{"--sensor", "pt100-cvd.toml", "--compare"},
         "--sensor gives the sensor's own values, against 0 ℃; leave out --compare"},
        {{"--sensor", "type-s-zn-al-cu.toml", "--reference-junction", "25"},
         "--sensor gives the sensor's own values, against 0 ℃; leave out --reference-junction"},
        {{"Pt100", "--sensor", "pt100-cvd.toml"}, "--sensor stands for the type; leave out Pt100"},
        {{"--sensor", "sprt-a8b8.toml", "--tolerance", "A"},
         "--sensor 'sprt-a8b8.toml': the sensor has no nominal type, so no tolerance class; "
         "leave out --tolerance"},
        {{"--sensor", "pt100-cvd.toml", "--at", "25", "--places", "5"},
         "--places '5' is not allowed; give 3 or 4 for Ω"},
        {{"--sensor", "sprt-a8b8.toml", "--reverse", "--step", "0.1", "--from", "25.5"},
         "--from '25.5' is outside the range of SPRT; give a multiple of 0.1 Ω from 25.6 to 65.6 "
         "Ω"},
        {{"--sensor", "pt100-cvd.toml", "--from", "-60"},
         "--from '-60' is outside the range of Pt100; give whole degrees from -50 to 250 ℃"},
    };
    ExpectRefusals(run, refusals);
}

}  // namespace
}  // namespace fendu::table
