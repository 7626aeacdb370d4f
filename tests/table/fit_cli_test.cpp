// fendu-table TYPE --fit: the fit report of a platinum thermometer, an SPRT and a thermocouple,
// the sensor file written with --output and read back with --sensor, and each refusal.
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

// The number after "name = " on its own line of a report.
double Coefficient(const std::string& report, const std::string& name) {
    const std::size_t at = report.find("\n" + name + " = ");
    EXPECT_NE(at, std::string::npos) << name << " in " << report;
    if (at == std::string::npos) return NAN;
    const char* first = report.data() + at + name.size() + 4;
    double value = 0.0;
    std::from_chars(first, report.data() + report.size(), value);
    return value;
}

// The residuals in the unit, the fourth number of each line after the "residual" heads.
std::vector<double> Residuals(const std::string& report) {
    std::vector<double> residuals;
    std::size_t at = report.rfind("residual/℃\n");
    EXPECT_NE(at, std::string::npos) << report;
    for (at = report.find('\n', at) + 1; at < report.size(); at = report.find('\n', at) + 1) {
        const std::string line = report.substr(at, report.find('\n', at) - at);
        double numbers[5] = {};
        const char* p = line.data();
        const char* end = line.data() + line.size();
        for (double& n : numbers) {
            while (p < end && *p == ' ') ++p;
            p = std::from_chars(p, end, n).ptr;
        }
        residuals.push_back(numbers[3]);
    }
    return residuals;
}

void ExpectSignificant(double value, double wanted, const char* name) {
    EXPECT_NEAR(value / wanted, 1.0, 5e-5) << name << " = " << value;
}

TEST(FitCli, Pt100RecoversTheStandardsCoefficients) {
    ExampleRun run;
    const Outcome fit =
        run({"Pt100", "--fit", "-40=84.270652", "0=100", "100=138.5055", "200=175.856"});
    ASSERT_EQ(fit.status, kPassed) << fit.error;
    ExpectSignificant(Coefficient(fit.output, "A"), 3.9083e-3, "A");
    ExpectSignificant(Coefficient(fit.output, "B"), -5.775e-7, "B");
    ExpectSignificant(Coefficient(fit.output, "C"), -4.183e-12, "C");
    const std::vector<double> residuals = Residuals(fit.output);
    ASSERT_EQ(residuals.size(), 4u);
    for (double r : residuals) EXPECT_LT(std::fabs(r), 0.0001);
    // The same points comma-separated, again and as a Chinese keyboard types them.
    EXPECT_EQ(
        run({"Pt100", "--fit", "-40=84.270652,0=100", "--fit", "100=138.5055，200=175.856"}).output,
        fit.output);
    EXPECT_EQ(
        run({"Pt100", "--fit", "－４０＝８４．２７０６５２，０＝１００，１００＝１３８。５０５５",
             "２００=175.856"})
            .output,
        fit.output);
    // A point below zero after the first is a point, not an option.
    const Outcome later =
        run({"Pt100", "--fit", "0=100", "-40=84.270652", "100=138.5055", "200=175.856"});
    ASSERT_EQ(later.status, kPassed) << later.error;
    EXPECT_EQ(Coefficient(later.output, "C"), Coefficient(fit.output, "C"));
    // And from a file, one point a line, with comments.
    run.files.files["points.txt"] =
        "# Pt100 at four points\n-40=84.270652\n0 = 100   # the ice point\n\n100=138.5055\r\n"
        "200=175.856\n";
    EXPECT_EQ(run({"Pt100", "--fit-file", "points.txt"}).output, fit.output);
}

TEST(FitCli, SprtPrintsTheSubrangesCoefficientsThatReproduceThePoints) {
    ExampleRun run;
    const Outcome fit =
        run({"SPRT", "--rtp", "25.544261", "--subrange", "3.3.2.1", "--fit", "231.928=48.3428",
             "419.527=65.6082", "660.323=86.2177", "--output", "spr.toml"});
    ASSERT_EQ(fit.status, kPassed) << fit.error;
    for (const char* name : {"a7", "b7", "c7"}) {
        const std::size_t at = fit.output.find(std::string("\n") + name + " = ");
        ASSERT_NE(at, std::string::npos) << name;
        // Ten significant digits in a form read back: "a7 = -3.267377907e-04".
        const std::string line = fit.output.substr(at + 1, fit.output.find('\n', at + 1) - at - 1);
        EXPECT_EQ(line.size(),
                  std::string("a7 = -3.267377907e-04").size() - (line[5] == '-' ? 0 : 1))
            << line;
    }
    // The written sensor gives the points back, to 0.0001 Ω.
    ASSERT_TRUE(run.files.files.contains("spr.toml"));
    for (auto [t, r] : {std::pair("231.928", "48.3428"), std::pair("419.527", "65.6082"),
                        std::pair("660.323", "86.2177")}) {
        EXPECT_EQ(run({"--sensor", "spr.toml", "--at", t, "--places", "4"}).output,
                  std::string(r) + "\n")
            << t;
    }
}

TEST(FitCli, AThermocouplesDeviationFunctionWrittenAndUsed) {
    ExampleRun run;
    const Outcome quadratic =
        run({"S", "--fit", "419.527=3.4493,660.323=5.8624,1084.62=10.5805", "--output", "s.toml"});
    ASSERT_EQ(quadratic.status, kPassed) << quadratic.error;
    EXPECT_NE(quadratic.output.find("polynomial of degree 2"), std::string::npos);
    EXPECT_NE(quadratic.output.find("\nc1 = "), std::string::npos);
    EXPECT_NE(quadratic.output.find("\nc2 = "), std::string::npos);
    // The file written is the documented example's function: the same table over the points'
    // span, its validity range.
    const Outcome own = run({"--sensor", "s.toml", "--from", "420", "--to", "1084"});
    const Outcome example =
        run({"--sensor", "type-s-zn-al-cu.toml", "--from", "420", "--to", "1084"});
    ASSERT_EQ(own.status, kPassed) << own.error;
    EXPECT_EQ(own.output.substr(own.output.find("\n\n")),
              example.output.substr(example.output.find("\n\n")));
    const Outcome linear =
        run({"S", "--deviation", "linear", "--fit", "419.527=3.4493", "1084.62=10.5805"});
    EXPECT_NE(linear.output.find("linear between the points"), std::string::npos) << linear.output;
    const Outcome cubic = run(
        {"S", "--deviation", "3", "--fit", "419.527=3.4493", "660.323=5.8624", "1084.62=10.5805"});
    EXPECT_NE(cubic.output.find("degree 3, 3 points, exact"), std::string::npos) << cubic.output;
}

TEST(FitCli, CvdRoundTripThroughTheSensorFile) {
    ExampleRun run;
    ASSERT_EQ(run({"Pt100", "--fit", "0.01=100.0402", "100=138.5388", "200=175.8967", "--output",
                   "pt.toml"})
                  .status,
              kPassed);
    EXPECT_EQ(run({"--sensor", "pt.toml", "--at", "100", "--places", "4"}).output, "138.5388\n");
    EXPECT_EQ(run({"--sensor", "pt.toml", "--reverse", "--at", "175.8967", "--places", "3"}).output,
              "200.000\n");
}

TEST(FitCli, Refusals) {
    ExampleRun run;
    const std::map<std::vector<std::string_view>, std::string> refusals = {
        {{"Pt100", "--fit", "0=100,100=138.5"},
         "the Pt100 fit needs at least 3 points at different temperatures"},
        {{"Pt100", "--fit", "-40=84.27,0=100,100=138.5"},
         "the Pt100 fit needs at least 4 points at different temperatures"},
        {{"Pt100", "--fit", "0=100,10=103.9,20=107.8,30=111.7,40=115.5,50=119.4,60=123.2",
          "70=127.1,80=130.9,90=134.7,100=138.5"},
         "the Pt100 fit takes at most 10 points"},
        {{"Pt100", "--fit", "0=100,100=-138.5,200=175.8"}, "a resistance must be above 0"},
        {{"SPRT", "--rtp", "25.5", "--subrange", "3.3.2", "--fit", "231.928=48.3", "419.527=65.6",
          "660.323=86.2"},
         "the SPRT 3.3.2 fit needs a point above 660.323 ℃ (for d)"},
        {{"SPRT", "--rtp", "25.5", "--subrange", "3.3.2.2", "--fit", "231.928=48.3",
          "660.323=86.2"},
         "point 2 lies outside SPRT 3.3.2.2's range 0 .. 419.527 ℃"},
        {{"SPRT", "--rtp", "25.5", "--fit", "231.928=48.3"},
         "an SPRT fit needs --subrange S, one of 3.3.1.3, 3.3.2, 3.3.2.1, 3.3.2.2, 3.3.2.3, "
         "3.3.2.4, 3.3.2.5, 3.3.3"},
        {{"SPRT", "--subrange", "3.3.9", "--rtp", "25.5", "--fit", "231.928=48.3"},
         "--subrange '3.3.9' is no ITS-90 subrange; give one of 3.3.1.3, 3.3.2, 3.3.2.1, "
         "3.3.2.2, 3.3.2.3, 3.3.2.4, 3.3.2.5, 3.3.3"},
        {{"SPRT", "--subrange", "3.3.2.4", "--fit", "100=35.3"},
         "an SPRT fit needs --rtp R, the resistance at 0.01 ℃ in Ω"},
        {{"SPRT", "--subrange", "3.3.2.4", "--rtp", "-1", "--fit", "100=35.3"},
         "--rtp '-1' is not allowed; give R(0.01 ℃) in Ω above 0, to 0.000001 at most"},
        {{"Pt100", "--rtp", "25.5", "--fit", "0=100"},
         "--rtp and --subrange go with an SPRT fit; give the type SPRT"},
        {{"Pt100", "--deviation", "2", "--fit", "0=100"},
         "--deviation goes with a thermocouple's fit"},
        {{"S", "--deviation", "5", "--fit", "419.527=3.4493"},
         "--deviation '5' is not allowed; give linear, or 1, 2, 3 or 4 for a polynomial of that "
         "degree"},
        {{"Cu50", "--fit", "0=50"},
         "a fit of Cu50 is not made here; --fit takes Pt10 Pt100 Pt500 Pt800 Pt1000, SPRT or a "
         "thermocouple S R B K N E J T"},
        {{"Pt100", "--fit", "0=100,,100=138.5"},
         "--fit '0=100,,100=138.5': point 2 is empty; give the temperature in ℃, '=' and the "
         "reading, as 100=138.5055"},
        {{"Pt100", "--fit", "100:138.5"},
         "--fit '100:138.5': point 1 '100:138.5' is not T=READING; give the temperature in ℃, "
         "'=' and the reading, as 100=138.5055"},
        {{"Pt100", "--fit", "100.00001=138.5"},
         "--fit '100.00001=138.5': point 1: the temperature '100.00001' is not a number of ℃ to "
         "0.0001 at most"},
        {{"Pt100", "--fit", "100=138.5000001"},
         "--fit '100=138.5000001': point 1: the reading '138.5000001' is not a number to "
         "0.000001 at most"},
        {{"Pt100", "--fit-file", "none.txt"}, "--fit-file 'none.txt': the file cannot be read"},
        {{"Pt100", "--fit", "0=100", "--at", "100"}, "--fit prints a fit; leave out --at"},
        {{"Pt100", "--output", "x.toml"},
         "--output goes with --fit; give the points with --fit T=R,..."},
        {{"Pt100", "--fit", "0=100,100=138.5055,200=175.856", "--output", "/unwritable/x.toml"},
         "--output '/unwritable/x.toml': the file cannot be written"},
    };
    ExpectRefusals(run, refusals);
    // A refused fit writes no file.
    run({"Pt100", "--fit", "0=100,100=138.5", "--output", "refused.toml"});
    EXPECT_FALSE(run.files.files.contains("refused.toml"));
    // A line of a file named in the refusal.
    run.files.files["bad.txt"] = "0=100\n# fine\n100=x\n";
    EXPECT_EQ(run({"Pt100", "--fit-file", "bad.txt"}).error,
              "--fit-file 'bad.txt' line 3: point 1: the reading 'x' is not a number to 0.000001 "
              "at most");
    EXPECT_EQ(run({"Pt100", "--fit", "0=100,100=138.5"}, Language::kChinese).error,
              "Pt100 拟合至少需要 3 个不同温度的点");
    EXPECT_EQ(run({"SPRT", "--rtp", "25.5", "--subrange", "3.3.2.2", "--fit", "231.928=48.3",
                   "660.323=86.2"},
                  Language::kChinese)
                  .error,
              "第 2 个点超出 SPRT 3.3.2.2 的范围 0 .. 419.527 ℃");
}

}  // namespace
}  // namespace fendu::table
