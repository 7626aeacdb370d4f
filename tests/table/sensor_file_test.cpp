// The sensor file: the documented examples read, a written file reads back as the same sensor,
// every kind of error named with its key, and the fit reports' text.
#include "sensor_file.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fendu/fit.h"
#include "fit_report.h"

namespace fendu::table {
namespace {

std::string Example(const std::string& name) {
    std::ifstream file(std::string(FENDU_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

OwnSensor Read(std::string_view text) {
    auto read = ReadSensorFile(text);
    if (const auto* e = std::get_if<SensorFileError>(&read)) {
        ADD_FAILURE() << SensorFileErrorText(*e, Language::kEnglish);
        return {};
    }
    return std::get<OwnSensor>(read);
}

TEST(SensorFile, TheExamplesRead) {
    const OwnSensor sprt = Read(Example("sprt-a8b8.toml"));
    EXPECT_EQ(sprt.kind, OwnKind::kSprt);
    EXPECT_EQ(sprt.certificate.number, "T-2026-0815");
    EXPECT_EQ(sprt.certificate.expanded_uncertainty, 0.002);
    const auto& s = std::get<its90::Sprt>(sprt.function);
    EXPECT_EQ(s.rtp, 25.544261);
    EXPECT_EQ(s.deviation.subrange, its90::Subrange::k3_3_2_2);
    EXPECT_EQ(s.deviation.c[0], -3.198625602443744e-04);
    // The Zn point's resistance turns into 419.527 ℃ and back.
    EXPECT_EQ(OwnCelsius(sprt, {656082, 4}, 3), 419527);
    EXPECT_EQ(OwnSignal(sprt, {419527, 3}, 4), 656082);

    const OwnSensor pt = Read(Example("pt100-cvd.toml"));
    EXPECT_EQ(pt.nominal, Sensor(RtdType::Pt100));
    EXPECT_EQ(std::get<Cvd>(pt.function).c, -4.1520e-12);
    EXPECT_EQ(pt.lowest, -50.0);
    EXPECT_FALSE(Signal(pt, 251));

    const OwnSensor s_type = Read(Example("type-s-zn-al-cu.toml"));
    const auto& tc = std::get<OwnThermocouple>(s_type.function);
    ASSERT_EQ(tc.deviation.points.size(), 3u);
    EXPECT_EQ(tc.deviation.coefficients.size(), 2u);
    EXPECT_GT(*Signal(s_type, 1084.62), 10.575);
}

TEST(SensorFile, WrittenAndReadBackTheSame) {
    for (const char* name : {"sprt-a8b8.toml", "pt100-cvd.toml", "type-s-zn-al-cu.toml"}) {
        SCOPED_TRACE(name);
        const OwnSensor first = Read(Example(name));
        const std::string written = WriteSensorFile(first);
        const OwnSensor second = Read(written);
        EXPECT_EQ(WriteSensorFile(second), written);
        EXPECT_EQ(second.lowest, first.lowest);
        EXPECT_EQ(second.certificate.date, first.certificate.date);
        for (double t : {first.lowest, (first.lowest + first.highest) / 2, first.highest})
            EXPECT_EQ(*Signal(second, t), *Signal(first, t)) << t;
    }
    // A coefficient's decimal reads back as the same double, and is written in a form that does.
    const OwnSensor sensor = Read(
        "kind = \"sprt\"\n[sprt]\nrtp = 25.5\nsubrange = \"3.3.2.1\"\n"
        "a7 = -1.234567890e-04\nb7 = 2.5e-5\nc7 = -0.000000123456789012345\n");
    const auto& c = std::get<its90::Sprt>(sensor.function).deviation.c;
    EXPECT_EQ(c[0], -1.23456789e-4);
    const std::string written = WriteSensorFile(sensor);
    EXPECT_NE(written.find("a7 = -1.23456789e-04\n"), std::string::npos) << written;
    EXPECT_EQ(std::get<its90::Sprt>(Read(written).function).deviation.c[2], c[2]);
    // Strings with quotes and non-ASCII text survive as well.
    OwnSensor named = sensor;
    named.certificate.maker = "某厂 \"A\" \\ 1";
    EXPECT_EQ(Read(WriteSensorFile(named)).certificate.maker, named.certificate.maker);
}

TEST(SensorFile, AFitWrittenAsASensorFile) {
    const std::vector<CalibrationPoint> points = {
        {-40, 84.270652}, {0, 100}, {100, 138.5055}, {200, 175.856}};
    const OwnSensor fitted = FittedSensor(std::get<CvdFit>(FitCvd(points)), Sensor(RtdType::Pt100));
    const OwnSensor read = Read(WriteSensorFile(fitted));
    EXPECT_EQ(read.lowest, -40.0);
    EXPECT_EQ(read.highest, 200.0);
    EXPECT_EQ(read.nominal, Sensor(RtdType::Pt100));
    EXPECT_EQ(std::get<Cvd>(read.function).c, std::get<Cvd>(fitted.function).c);
    EXPECT_EQ(OwnSignal(read, {-40, 0}, 6), 84270652);
}

TEST(SensorFile, AlphaDeltaBetaForm) {
    const OwnSensor pt = Read(
        "kind = \"platinum\"\ntype = \"Pt1000\"\n[cvd]\nR0 = 1000\n"
        "alpha = 0.00385055\ndelta = 1.4997\nbeta = 0.10863\n");
    const Cvd& cvd = std::get<Cvd>(pt.function);
    EXPECT_NEAR(cvd.a, 3.9083e-3, 1e-8);
    EXPECT_NEAR(cvd.b, -5.775e-7, 1e-10);
    EXPECT_NEAR(cvd.c, -4.183e-12, 1e-15);
}

struct ErrorRow {
    const char* name;
    std::string text;
    SensorFileProblem what;
    const char* key;
    const char* english;  // the one line
};

TEST(SensorFile, EachErrorNamesItsKey) {
    const std::string sprt = "kind = \"sprt\"\n[sprt]\nrtp = 25.5\nsubrange = \"3.3.2.2\"\n";
    const ErrorRow rows[] = {
        {"not TOML", "kind = \"sprt\n", SensorFileProblem::kSyntax, "",
         "sensor file line 1: not TOML"},
        {"no kind", "[sprt]\n", SensorFileProblem::kMissingKey, "kind",
         "sensor file: kind: missing"},
        {"unknown kind", "kind = \"rtd\"\n", SensorFileProblem::kUnknownValue, "kind",
         "sensor file line 1: kind: should be one of platinum, sprt, thermocouple"},
        {"no function", "kind = \"sprt\"\n", SensorFileProblem::kMissingKey, "sprt",
         "sensor file: sprt: missing"},
        {"missing b8", sprt + "a8 = 1e-4\n", SensorFileProblem::kMissingKey, "sprt.b8",
         "sensor file: sprt.b8: missing"},
        {"text for a number", sprt + "a8 = \"1e-4\"\nb8 = 0\n", SensorFileProblem::kWrongType,
         "sprt.a8", "sensor file line 5: sprt.a8: should be number"},
        {"a coefficient of another subrange", sprt + "a8 = 1e-4\nb8 = 0\nc7 = 1\n",
         SensorFileProblem::kUnknownKey, "sprt.c7",
         "sensor file line 7: sprt.c7: no such key for this kind of sensor"},
        {"unknown subrange", "kind = \"sprt\"\n[sprt]\nrtp = 25.5\nsubrange = \"3.3.2.6\"\n",
         SensorFileProblem::kUnknownValue, "sprt.subrange",
         "sensor file line 4: sprt.subrange: should be one of 3.3.1.3, 3.3.2, 3.3.2.1, 3.3.2.2, "
         "3.3.2.3, 3.3.2.4, 3.3.2.5, 3.3.3"},
        {"rtp not above 0", "kind = \"sprt\"\n[sprt]\nrtp = 0\nsubrange = \"3.3.2.2\"\n",
         SensorFileProblem::kOutOfRange, "sprt.rtp",
         "sensor file line 3: sprt.rtp: outside the allowed > 0"},
        {"an unknown table", sprt + "a8 = 0\nb8 = 0\n[x]\n", SensorFileProblem::kUnknownKey, "x",
         "sensor file line 7: x: no such key for this kind of sensor"},
        {"range too wide", "range = [0, 500]\n" + sprt + "a8 = 0\nb8 = 0\n",
         SensorFileProblem::kOutOfRange, "range",
         "sensor file line 1: range: outside the allowed 0 .. 419.527 ℃"},
        {"both forms", "kind = \"platinum\"\n[cvd]\nR0 = 100\nA = 1\nB = 0\nalpha = 1\ndelta = 0\n",
         SensorFileProblem::kConflict, "cvd.A",
         "sensor file line 6: cvd.A: not allowed together with cvd.alpha"},
        {"a misspelt CVD key", "kind = \"platinum\"\n[cvd]\nR0 = 100\nA = 1e-3\nB = 0\nc = 1\n",
         SensorFileProblem::kUnknownKey, "cvd.c",
         "sensor file line 6: cvd.c: no such key for this kind of sensor"},
        {"not a platinum type",
         "kind = \"platinum\"\ntype = \"Cu50\"\n[cvd]\nR0 = 50\nA = 1\nB = 0\n",
         SensorFileProblem::kUnknownValue, "type",
         "sensor file line 2: type: should be one of Pt10, Pt100, Pt1000, Pt500, Pt800"},
        {"thermocouple without type", "kind = \"thermocouple\"\n", SensorFileProblem::kMissingKey,
         "type", "sensor file: type: missing"},
        {"too few thermocouple points",
         "kind = \"thermocouple\"\ntype = \"S\"\n[thermocouple]\ndegree = 2\n"
         "points = [{ t = 419.527, emf = 3.4493 }]\n",
         SensorFileProblem::kNotFitted, "thermocouple.points",
         "sensor file line 5: thermocouple.points: no deviation function from them (at least 2 "
         "points)"},
        {"a point without its emf",
         "kind = \"thermocouple\"\ntype = \"S\"\n[thermocouple]\npoints = [{ t = 419.527 }]\n",
         SensorFileProblem::kMissingKey, "thermocouple.points[1].emf",
         "sensor file: thermocouple.points[1].emf: missing"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = ReadSensorFile(row.text);
        ASSERT_TRUE(std::holds_alternative<SensorFileError>(read));
        const SensorFileError& e = std::get<SensorFileError>(read);
        EXPECT_EQ(e.what, row.what);
        EXPECT_EQ(e.key, row.key);
        const std::string english = SensorFileErrorText(e, Language::kEnglish);
        EXPECT_EQ(english.substr(0, std::string(row.english).size()), row.english);
        EXPECT_EQ(english.find('\n'), std::string::npos);
        const std::string chinese = SensorFileErrorText(e, Language::kChinese);
        EXPECT_EQ(chinese.rfind("传感器文件", 0), 0u) << chinese;
        if (e.what != SensorFileProblem::kSyntax && e.what != SensorFileProblem::kUnknownValue) {
            EXPECT_EQ(chinese.find("number"), std::string::npos) << chinese;
        }
    }
}

TEST(SensorFile, AnyBytesGiveASensorOrOneLine) {
    const std::string inputs[] = {
        std::string("\0\xff\xfe kind", 8),
        std::string(5000, '['),
        "[+]\n",
        "[ \t[=e\t]",
        "[a=[}\t'+.e'\"]",
        "kind = \"sprt\"\n[sprt]\nrtp = 1e400\nsubrange = \"3.3.2.2\"\na8 = 0\nb8 = 0\n",
        "kind = \"sprt\"\n[sprt]\nrtp = nan\nsubrange = \"3.3.2.2\"\na8 = 0\nb8 = 0\n",
        "kind = \"thermocouple\"\ntype = \"K\"\n[thermocouple]\ndegree = 2.5\npoints = []\n",
        "kind = \"platinum\"\nrange = [\"a\", 1]\n[cvd]\nR0 = 100\nA = 1e-3\nB = 0\n",
        "kind = [1]\n",
        "kind = \"platinum\"\ncvd = 5\n",
    };
    for (const std::string& input : inputs) {
        const auto read = ReadSensorFile(input);
        if (const auto* e = std::get_if<SensorFileError>(&read)) {
            for (Language language : {Language::kEnglish, Language::kChinese}) {
                const std::string line = SensorFileErrorText(*e, language);
                EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            }
        }
    }
}

TEST(SensorFile, ChineseWording) {
    const auto line = [](std::string_view text) {
        return SensorFileErrorText(std::get<SensorFileError>(ReadSensorFile(text)),
                                   Language::kChinese);
    };
    EXPECT_EQ(line("kind = \"sprt\"\n[sprt]\nrtp = \"25\"\n"),
              "传感器文件第 3 行：sprt.rtp：应为数字");
    EXPECT_EQ(line("kind = \"thermocouple\"\ntype = \"S\"\n[thermocouple]\n"
                   "points = [{ t = 1900, emf = 20 }]\n"),
              "传感器文件第 4 行：thermocouple.points：无法求出偏差函数（第 1 个点超出 -50 .. "
              "1799.9 ℃）");
}

TEST(FitReport, CvdFitOfAPt100FromFourPoints) {
    const std::vector<CalibrationPoint> points = {
        {-40, 84.270652}, {0, 100}, {100, 138.5055}, {200, 175.856}};
    const std::string report = CvdFitReport(FitCvd(points), Language::kEnglish);
    EXPECT_NE(report.find("Callendar-Van Dusen fit (IEC 60751:2008), 4 points, exact\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\nA = 3.9083"), std::string::npos) << report;
    EXPECT_NE(report.find("\nB = -5.775"), std::string::npos) << report;
    EXPECT_NE(report.find("\nC = -4.183"), std::string::npos) << report;
    EXPECT_NE(report.find("  -40.0000     84.270652     84.270652      0.000000"),
              std::string::npos)
        << report;
    const std::string zh = CvdFitReport(FitCvd(points), Language::kChinese);
    EXPECT_NE(zh.find("4 个点，精确解"), std::string::npos) << zh;
}

TEST(FitReport, SprtFitNamesTheSubrangesCoefficients) {
    const std::vector<CalibrationPoint> points = {
        {231.928, 48.3428}, {419.527, 65.6082}, {660.323, 86.2177}};
    const auto fitted = FitSprt(25.544261, its90::Subrange::k3_3_2_1, points);
    const std::string report = SprtFitReport(fitted, Language::kEnglish);
    const auto& c = std::get<SprtFit>(fitted).sprt.deviation.c;
    for (const auto& [name, value] : {std::pair{"a7", c[0]}, {"b7", c[1]}, {"c7", c[2]}}) {
        const std::string line = std::string("\n") + name + " = " + CoefficientText(value) + "\n";
        EXPECT_NE(report.find(line), std::string::npos) << report;
        // Ten significant digits that read back within 5e-10 of the value.
        const std::string digits = CoefficientText(value);
        EXPECT_EQ(digits.find('e'), 11u + (value < 0));
        double back = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), back);
        EXPECT_NEAR(back, value, std::fabs(value) * 5e-10);
    }
    EXPECT_NE(report.find("R(0.01 ℃) = 25.544261 Ω\n"), std::string::npos);
    EXPECT_EQ(
        SprtFitReport(FitSprt(25.544261, its90::Subrange::k3_3_2, points), Language::kEnglish),
        "the SPRT fit needs a point above 660.323 ℃ (for d)\n");
    EXPECT_EQ(FitErrorText(std::get<FitError>(FitSprt(25.544261, its90::Subrange::k3_3_2_2,
                                                      std::vector<CalibrationPoint>{points[0]})),
                           "SPRT 3.3.2.2", Language::kChinese),
              "SPRT 3.3.2.2 拟合至少需要 2 个不同温度的点");
}

}  // namespace
}  // namespace fendu::table
