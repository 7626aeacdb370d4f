// The comparison record: JJG 229's steps for a Pt100, JJG 351's and JJG 141's comparison against a
// standard S, a budget of JJF 1059.1 by hand, the verdict at a class edge, each refusal, and the
// examples of docs/examples through RunRecord.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <clocale>
#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>

#include "fendu/standard.h"
#include "record.h"
#include "record_file.h"
#include "record_run.h"
#include "record_standard.h"

namespace fendu::table {
namespace {

std::vector<Reading> Readings(std::initializer_list<double> values, int places) {
    std::vector<Reading> r;
    for (double v : values) r.push_back({v, places});
    return r;
}

// The SPRT of JJG 229's steps: R*tp = 25.5 Ω, W*(100) = 1.3926, U = 0.006 ℃ (k = 2).
RecordStandard Sprt() {
    RecordStandard s;
    s.name = "SPRT";
    s.lowest = -189.3442;
    s.highest = 419.527;
    s.rtp = 25.5;
    s.w100 = 1.3926;
    s.expanded = 0.006;
    s.drift = 0.004;
    return s;
}

Record Pt100Record() {
    Record r;
    r.type = RtdType::Pt100;
    r.tolerance_class = "A";
    r.reduction = Reduction::kJjg229;
    r.inputs.standard_readout = 0.00005;
    r.inputs.sensor_readout = 0.0005;
    r.inputs.uniformity = 0.01;
    r.inputs.stability = 0.005;
    r.points = {{0, Readings({25.49950, 25.49952, 25.49951, 25.49951}, 5),
                 Readings({100.0250, 100.0252, 100.0251, 100.0251}, 4)},
                {100, Readings({35.51329, 35.51331, 35.51330, 35.51330}, 5),
                 Readings({138.5399, 138.5401, 138.5400, 138.5400}, 4)}};
    return r;
}

TEST(Record, Jjg229StepsForAPt100At0And100) {
    const ComputeOutcome out = ComputeRecord(Pt100Record(), Sprt());
    ASSERT_TRUE(out.result) << out.error->Message(Language::kEnglish);
    const PointResult& p0 = out.result->points[0];
    const PointResult& p100 = out.result->points[1];
    // 0 ℃: R*(0 ℃) = 25.5 / 1.0000398 = 25.498985140 Ω; (dR/dt)0 = 0.00399 x 25.5 = 0.101745;
    // the standard's mean 25.499510, so ti = 0.000524860 / 0.101745 = 0.0051586 ℃.
    EXPECT_NEAR(p0.standard_mean, 25.49951, 1e-9);
    EXPECT_NEAR(p0.actual, 0.0051586, 1e-7);
    // R0 = 100.02510 - 0.39083 x 0.0051586 = 100.0230839 Ω (0.39083 = R0 A of IEC 60751);
    // Δt = 0.0230839 / 0.39083 = 0.0590637 ℃, 修正值 -0.0590637.
    EXPECT_NEAR(p0.sensor_slope, 0.39083, 1e-12);
    EXPECT_NEAR(p0.reduced, 100.0230839, 1e-7);
    EXPECT_NEAR(p0.deviation, 0.0590637, 1e-7);
    EXPECT_NEAR(p0.correction, -0.0590637, 1e-7);
    // 100 ℃: R*(100 ℃) = 25.5 x 1.3926 = 35.5113 Ω; (dR/dt)100 = 0.00387 x 25.5 = 0.098685;
    // Δt of the bath = 0.0020 / 0.098685 = 0.0202665 ℃.
    EXPECT_NEAR(p100.actual, 100.0202665, 1e-7);
    // R100 = 138.5400 - 0.37928 x 0.0202665 = 138.5323133 Ω, the nominal 138.5055 Ω, the slope
    // there 100 (A + 2 B 100) = 0.37928 Ω/℃: Δt = 0.0268133 / 0.37928 = 0.0706953 ℃.
    EXPECT_NEAR(p100.sensor_slope, 0.37928, 1e-12);
    EXPECT_NEAR(p100.nominal_signal, 138.5055, 1e-9);
    EXPECT_NEAR(p100.reduced, 138.5323133, 1e-7);
    EXPECT_NEAR(p100.deviation, 0.0706953, 1e-7);
    // Class A: 0.15 ℃ at 0, 0.15 + 0.002 x 100 = 0.35 ℃ at 100.
    EXPECT_DOUBLE_EQ(p0.tolerance, 0.15);
    EXPECT_DOUBLE_EQ(p100.tolerance, 0.35);
    EXPECT_TRUE(out.result->pass);
}

TEST(Record, BudgetAt0ByHand) {
    const ComputeOutcome out = ComputeRecord(Pt100Record(), Sprt());
    ASSERT_TRUE(out.result);
    const PointResult& p = out.result->points[0];
    // u in ℃, each |c| x value / divisor:
    //   certificate      0.006 / 2                          = 0.0030000  (normal)
    //   drift            0.004 / √3                         = 0.0023094
    //   standard readout 0.00005 / √3 / 0.101745            = 0.0002837
    //   sensor readout   0.0005 / √3 / 0.39083              = 0.0007386
    //   standard Type A  s = √(2e-10 / 3) = 8.165e-6 Ω, /√4 = 4.082e-6 Ω, /0.101745 = 0.0000401
    //   sensor Type A    s = √(2e-8 / 3) = 8.165e-5 Ω, /√4, /0.39083           = 0.0001045
    //   uniformity       0.01 / √3                          = 0.0057735
    //   stability        0.005 / √3                         = 0.0028868
    //   resolution       0.0001 / 2 / √3 / 0.39083          = 0.0000739
    // uc = √Σu² = 0.0075262 ℃, U = 2 uc = 0.015052 ℃.
    const double expected[] = {0.0030000, 0.0023094, 0.0002837, 0.0007386, 0.0000401,
                               0.0001045, 0.0057735, 0.0028868, 0.0000739};
    ASSERT_EQ(p.budget.size(), std::size(expected));
    for (std::size_t i = 0; i < p.budget.size(); ++i)
        EXPECT_NEAR(p.budget[i].contribution, expected[i], 5e-8) << p.budget[i].id;
    EXPECT_EQ(p.budget[0].divisor, 2.0);
    EXPECT_NEAR(p.budget[1].divisor, 1.7320508, 1e-7);
    EXPECT_EQ(p.budget[4].freedom, 3.0);
    EXPECT_NEAR(p.combined, 0.0075262, 5e-8);
    EXPECT_NEAR(p.expanded, 0.015052, 1e-6);
    EXPECT_FALSE(p.wide);  // 0.015 < 0.15 / 3
}

TEST(Record, WelchSatterthwaite) {
    PointResult p;
    // Two contributions of 0.003 ℃: one Type A with 3 degrees of freedom, one Type B.
    p.budget = {{"a", Distribution::kTypeA, 0, "", 1, 1, 0.003, 3},
                {"b", Distribution::kRectangular, 0, "", 1, 1, 0.003, 0}};
    Combine(p, true);
    // uc² = 1.8e-5; νeff = uc⁴ / (0.003⁴ / 3) = 3 x 4 = 12; t95(12) = 2.18.
    EXPECT_EQ(p.effective_freedom, 12.0);
    EXPECT_DOUBLE_EQ(p.k, 2.18);
    EXPECT_NEAR(p.expanded, 2.18 * std::sqrt(1.8e-5), 1e-12);
    Combine(p, false);
    EXPECT_EQ(p.k, 2.0);
}

// A standard that reads degrees directly (signal = t, slope 1), to place a deviation exactly.
RecordStandard Identity(double lowest, double highest, double expanded) {
    RecordStandard s;
    s.lowest = lowest;
    s.highest = highest;
    s.celsius = [](double x) { return std::optional<double>(x); };
    s.signal = [](double t) { return std::optional<double>(t); };
    s.slope = [](double) { return 1.0; };
    s.expanded = expanded;
    return s;
}

TEST(Record, VerdictAtTheClassEdgeWithAndWithoutGuardBand) {
    // Pt100 class A at 100 ℃: ±0.35 ℃; the bath exactly at 100 ℃, the sensor's slope 0.37928.
    // U = 2 x 0.02 / 2 = 0.02 ℃ (certificate alone; resolution 1e-9 Ω).
    struct Case {
        const char* name;
        double deviation;
        DecisionRule rule;
        bool pass;
    };
    const Case cases[] = {
        {"simple inside", 0.349, DecisionRule::kSimple, true},
        {"simple outside", 0.351, DecisionRule::kSimple, false},
        {"simple outside below", -0.351, DecisionRule::kSimple, false},
        {"guarded inside the band", 0.329, DecisionRule::kGuarded, true},
        {"guarded in the band", 0.340, DecisionRule::kGuarded, false},
        {"guarded outside", 0.351, DecisionRule::kGuarded, false},
        {"guarded in the band below", -0.340, DecisionRule::kGuarded, false},
    };
    for (const Case& c : cases) {
        Record r;
        r.type = RtdType::Pt100;
        r.tolerance_class = "A";
        r.rule = c.rule;
        r.inputs.resolution = 1e-9;
        r.points = {{100, Readings({100.0}, 3), Readings({138.5055 + 0.37928 * c.deviation}, 6)}};
        const ComputeOutcome out = ComputeRecord(r, Identity(-50, 450, 0.02));
        ASSERT_TRUE(out.result) << c.name;
        EXPECT_NEAR(out.result->points[0].deviation, c.deviation, 1e-9) << c.name;
        EXPECT_NEAR(out.result->points[0].expanded, 0.02, 1e-9) << c.name;
        EXPECT_EQ(out.result->pass, c.pass) << c.name;
    }
}

TEST(Record, ToleranceBetweenTenths) {
    // Class A at the zinc point: 0.15 + 0.002 x 419.527 = 0.989054 ℃; class A ends at 450 ℃.
    Record r;
    r.type = RtdType::Pt100;
    r.tolerance_class = "A";
    r.points = {{419.527, Readings({419.527}, 3), Readings({253.0}, 3)}};
    const ComputeOutcome out = ComputeRecord(r, Identity(-50, 660, 0.02));
    ASSERT_TRUE(out.result);
    EXPECT_NEAR(out.result->points[0].tolerance, 0.989054, 1e-12);
    r.points[0].nominal = 450.1;
    EXPECT_TRUE(ComputeRecord(r, Identity(-50, 660, 0.02)).error);
}

TEST(Record, ThermocouplesAgainstAStandardS) {
    // JJG 351 (K) and JJG 141 (S): t = tn + (ēs - es(tn)) / Ss(tn), the deviation
    // (ē - Sx(tn)(t - tn) - E(tn)) / Sx(tn). IEC 60584-1: S at 600 ℃ 5.239 mV, slope 0.010 2 mV/℃;
    // K at 600 ℃ 24.905 mV, slope 0.042 mV/℃.
    RecordStandard s = Identity(300, 1100, 0.8);
    s.thermocouple = true;
    s.nominal_type = Sensor{TcType::S};
    s.signal = [](double) { return std::optional<double>(5.2418); };  // the certificate's 600 ℃
    s.slope = [](double t) { return static_cast<double>(StandardSlope(TcType::S, t)); };
    const double ss = static_cast<double>(StandardSlope(TcType::S, 600.0L));
    EXPECT_NEAR(ss, 0.01020, 0.00005);
    for (const TcType type : {TcType::K, TcType::S}) {
        Record r;
        r.type = type;
        r.tolerance_class = type == TcType::K ? "2" : "1";
        r.reduction = Reduction::kLinear;
        const double sx = static_cast<double>(StandardSlope(type, 600.0L));
        const double ex = static_cast<double>(StandardValue(type, 600.0L));
        // The standard 4.0 µV below its certificate: the furnace at 600 - 0.0040 / ss; the sensor
        // 1.5 ℃ above its nominal there.
        const double t = 600.0 - 0.0040 / ss;
        r.points = {{600, Readings({5.2378}, 4), Readings({ex + sx * (t - 600.0) + sx * 1.5}, 6)}};
        const ComputeOutcome out = ComputeRecord(r, s);
        ASSERT_TRUE(out.result);
        const PointResult& p = out.result->points[0];
        EXPECT_NEAR(p.actual, 600.0 - 0.392, 0.002);  // 0.0040 / 0.0102 = 0.392 ℃
        EXPECT_NEAR(p.deviation, 1.5, 1e-6);
        EXPECT_NEAR(p.correction, -1.5, 1e-6);
        EXPECT_NEAR(p.deviation_signal, 1.5 * sx, 1e-9);
        // K class 2 at 600 ℃: 0.0075 x 600 = 4.5 ℃; S class 1: 1 ℃.
        EXPECT_EQ(out.result->pass, type == TcType::K);
    }
    EXPECT_NEAR(static_cast<double>(StandardValue(TcType::K, 600.0L)), 24.905, 0.0005);
}

TEST(Record, Refusals) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string head = "[sensor]\ntype = \"Pt100\"\nclass = \"A\"\n";
    // An SPRT's sensor file valid from 0 to 50 ℃ only.
    const auto sprt = [](std::string_view path) -> std::optional<std::string> {
        if (path == "sprt.toml")
            return "kind = \"sprt\"\nrange = [0, 50]\n[certificate]\nexpanded_uncertainty = "
                   "0.006\n[sprt]\nrtp = 25.5\nsubrange = \"3.3.2.2\"\na8 = 0\nb8 = 0\n";
        if (path == "bare.toml")
            return "kind = \"sprt\"\n[sprt]\nrtp = 25.5\nsubrange = \"3.3.2.4\"\na10 = 0\n";
        if (path == "bad.toml") return "kind = \"sprt\"\n[sprt]\nrtp = \"x\"\n";
        return std::nullopt;
    };
    const std::string standard =
        "[standard]\nfile = \"sprt.toml\"\n[method]\nreduction = \"jjg229\"\n";
    const Case cases[] = {
        {"a point without readings",
         head + standard + "[[point]]\nnominal = 0\nsensor = [100.01]\n",
         "point 1: no readings of the standard"},
        {"a reading without a standard", head + "[[point]]\nnominal = 0\nsensor = [100.01]\n",
         "standard: is missing: readings need a standard"},
        {"a standard not valid at the point",
         head + standard + "[[point]]\nnominal = 100\nstandard = [35.5]\nsensor = [138.5]\n",
         "point 1: the standard is not valid at 100 ℃ (allowed: 0 .. 50 ℃)"},
        {"a path out of the record's folder", head + "[standard]\nfile = \"../sprt.toml\"\n",
         "standard.file: is not a relative path beside the record"},
        {"a standard without its sensor file", head + "[standard]\ndrift = 0.004\n",
         "standard.file: is missing"},
        {"a sensor file that cannot be read", head + "[standard]\nfile = \"none.toml\"\n",
         "none.toml: cannot be read"},
        {"a sensor file its reader refuses", head + "[standard]\nfile = \"bad.toml\"\n",
         "bad.toml: sensor file line 3: sprt.rtp"},
        {"a certificate without U", head + "[standard]\nfile = \"bare.toml\"\n",
         "bare.toml: certificate.expanded_uncertainty is missing"},
        {"two sources of readings",
         "readings = \"r.csv\"\n" + head + standard + "[[point]]\nnominal = 0\n",
         "readings: and [[point]] are both given"},
        {"a reduction unknown", head + standard + "[method]\nreduction = \"x\"\n", "line"},
    };
    for (const Case& c : cases) {
        const RecordOutcome out = RunRecord(c.text, sprt, Language::kEnglish, RecordFormat::kText);
        EXPECT_EQ(out.exit_code, 2) << c.name;
        ASSERT_TRUE(out.error) << c.name;
        EXPECT_NE(out.error->Message(Language::kEnglish).find(c.message), std::string::npos)
            << c.name << ": " << out.error->Message(Language::kEnglish);
        EXPECT_FALSE(out.error->Message(Language::kChinese).empty());
    }
    // The CSV: a line of a point with neither reading.
    EXPECT_TRUE(ParseReadingsCsv("0,,\n").error);
    EXPECT_EQ(ParseReadingsCsv("\xEF\xBB\xBFnominal,standard,sensor\n0,25.5,100.1\n0,,100.2\n")
                  .points[0]
                  .sensor.size(),
              2u);
}

TEST(Record, ReadingsKeepTheDigitsWritten) {
    // The numbers come from the record's own text, after Chinese text on the same line too.
    const ParseOutcome out = ParseRecordFile(
        "point = [{ \"说明\" = \"冰点槽\", nominal = 0, standard = [25.54800, \"25.5481\"], "
        "sensor = [100.0130, 1_00.01, 100] }]\n"
        "[sensor]\ntype = \"pt100\"\nclass = \"a\"\n[standard]\nfile = \"s/sprt.toml\"\n"
        "[environment]\ntemperature = \"20.6 ℃\"\nhumidity = \"48 %RH\"\n");
    ASSERT_TRUE(out.parsed) << out.error->Message(Language::kEnglish);
    const RecordPoint& p = out.parsed->record.points.at(0);
    ASSERT_EQ(p.standard.size(), 2u);
    EXPECT_EQ(p.standard[0].value, 25.548);
    EXPECT_EQ(p.standard[0].places, 5);
    ASSERT_EQ(p.sensor.size(), 3u);
    EXPECT_EQ(p.sensor[0].places, 4);
    EXPECT_EQ(p.sensor[1].value, 100.01);
    EXPECT_EQ(p.sensor[1].places, 2);
    EXPECT_EQ(p.sensor[2].places, 0);
    EXPECT_EQ(out.parsed->standard.path, "s/sprt.toml");
    EXPECT_EQ(out.parsed->record.ambient, "20.6 ℃, 48 %RH");
    // The CSV: a head, comments, CRLF, a line with only the sensor's reading.
    const CsvOutcome csv = ParseReadingsCsv(
        "nominal,standard,sensor\r\n# bath 1\r\n400,3.2651,16.437\r\n400,,16.439\r\n\r\n"
        "600,5.2377,24.881\r\n");
    ASSERT_FALSE(csv.error);
    ASSERT_EQ(csv.points.size(), 2u);
    EXPECT_EQ(csv.points[0].standard.size(), 1u);
    EXPECT_EQ(csv.points[0].sensor.size(), 2u);
    EXPECT_EQ(csv.points[1].sensor[0].places, 3);
    const CsvOutcome bad = ParseReadingsCsv("nominal,standard,sensor\n0,25.5,abc\n");
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->Message(Language::kEnglish),
              "line 2: holds a reading that is not a number");
    EXPECT_EQ(bad.error->Message(Language::kChinese), "第 2 行：含非数字的读数");
    EXPECT_TRUE(ParseReadingsCsv("0,1e7,100\n").error);  // beyond a million
    for (const char* path : {"/etc/passwd", "../x.toml", "a/../b", "a\\b", "c:x", "a//b", "./a"})
        EXPECT_TRUE(CheckRecordPath(path, "standard.file")) << path;
    EXPECT_FALSE(CheckRecordPath("standards/sprt-5187.toml", "standard.file"));
}

TEST(Record, MeasuredJunctionAddsItsEmf) {
    // K against a standard S, both junctions at 25 ℃: E(25) of each type is added to the means
    // before the reduction (K: 1.000 mV, S: 0.143 mV at 25 ℃ in IEC 60584-1's tables).
    RecordStandard s = Identity(300, 1100, 0.8);
    s.thermocouple = true;
    s.nominal_type = Sensor{TcType::S};
    s.signal = [](double) { return std::optional<double>(5.2418); };
    s.slope = [](double t) { return static_cast<double>(StandardSlope(TcType::S, t)); };
    Record r;
    r.type = TcType::K;
    r.tolerance_class = "2";
    r.reduction = Reduction::kLinear;
    r.junction = Junction::kMeasured;
    r.junction_celsius = 25;
    const double es25 = static_cast<double>(StandardValue(TcType::S, 25.0L));
    const double ek25 = static_cast<double>(StandardValue(TcType::K, 25.0L));
    EXPECT_NEAR(es25, 0.143, 0.0005);
    EXPECT_NEAR(ek25, 1.000, 0.0005);
    r.points = {{600, Readings({5.2418 - es25}, 6), Readings({24.905 - ek25}, 6)}};
    const ComputeOutcome out = ComputeRecord(r, s);
    ASSERT_TRUE(out.result);
    EXPECT_NEAR(out.result->points[0].actual, 600.0, 1e-9);
    EXPECT_NEAR(out.result->points[0].sensor_mean, 24.905, 1e-9);
}

TEST(Record, PagesJsonAndLocales) {
    // Twenty points of four readings: more than one A4 page, each at most 64 lines, the readings
    // continued under their heads, "page x of y" on each.
    Record r = Pt100Record();
    r.reduction = Reduction::kFunction;
    r.points.clear();
    for (int t = 0; t < 200; t += 10)
        r.points.push_back({static_cast<double>(t),
                            Readings({t + 0.001, t + 0.002, t + 0.002, t + 0.001}, 3),
                            Readings({100.0 + 0.385 * t, 100.0 + 0.385 * t}, 3)});
    const ComputeOutcome out = ComputeRecord(r, Identity(-50, 450, 0.02));
    ASSERT_TRUE(out.result);
    const std::string text = RenderRecord(r, Identity(-50, 450, 0.02), *out.result,
                                          Language::kChinese, RecordFormat::kText);
    std::vector<std::string> pages;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\f', from)) != std::string::npos; from = at + 1)
        pages.push_back(text.substr(from, at - from));
    pages.push_back(text.substr(from));
    ASSERT_GT(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_LE(std::count(pages[i].begin(), pages[i].end(), '\n'), kRecordPageLines);
        EXPECT_NE(pages[i].find("第 " + std::to_string(i + 1) + " 页，共 " +
                                std::to_string(pages.size()) + " 页"),
                  std::string::npos);
    }
    EXPECT_EQ(pages[1].substr(0, pages[1].find('\n')), "读数");
    // Each point's budget on one page, its title to its U: a block is kept whole where a page
    // holds it. The number at each page's foot, after a blank line.
    std::size_t budgets = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (std::size_t at = 0; (at = pages[i].find("测量不确定度 ", at)) != std::string::npos;
             ++at, ++budgets)
            EXPECT_NE(pages[i].find("\nU ", at), std::string::npos) << "page " << i + 1;
        const std::string foot =
            "\n\n第 " + std::to_string(i + 1) + " 页，共 " + std::to_string(pages.size()) + " 页\n";
        EXPECT_TRUE(pages[i].ends_with(foot)) << "page " << i + 1;
    }
    EXPECT_EQ(budgets, r.points.size());
    // JSON that a JSON parser reads, with the verdict.
    const std::string json = RenderRecord(r, Identity(-50, 450, 0.02), *out.result,
                                          Language::kChinese, RecordFormat::kJson);
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << json;
    EXPECT_EQ(parsed["pass"], out.result->pass);
    EXPECT_EQ(parsed["tables"][0]["title"], "读数");
    EXPECT_EQ(parsed["points"].size(), 20u);
    EXPECT_NEAR(parsed["points"][1]["deviation"].get<double>(), out.result->points[1].deviation,
                0.00005);
    // The same text under a locale with a decimal comma, where one is installed.
    for (const char* name : {"de_DE.UTF-8", "zh_CN.UTF-8"}) {
        if (!std::setlocale(LC_ALL, name)) continue;
        std::locale::global(std::locale(name));
        EXPECT_EQ(RenderRecord(r, Identity(-50, 450, 0.02), *out.result, Language::kChinese,
                               RecordFormat::kText),
                  text)
            << name;
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
}

// What the record's fields hold comes out as written: quoted in the CSV where it has a comma, a
// quote or a line break, escaped in the JSON.
TEST(Record, CsvQuotesAndJsonEscapesTheFields) {
    Record r = Pt100Record();
    r.maker = "Lab, \"North\"\nHall";
    r.serial = "S-1";
    const ComputeOutcome out = ComputeRecord(r, Sprt());
    ASSERT_TRUE(out.result);
    const auto shown = [&](RecordFormat format) {
        return RenderRecord(r, Sprt(), *out.result, Language::kEnglish, format);
    };
    const std::string csv = shown(RecordFormat::kCsv);
    EXPECT_NE(csv.find("\nSerial No.,S-1\nMaker,\"Lab, \"\"North\"\"\nHall\"\n"), std::string::npos)
        << csv;
    const std::string json = shown(RecordFormat::kJson);
    EXPECT_NE(json.find(R"("Maker": "Lab, \"North\"\nHall")"), std::string::npos) << json;
}

std::optional<std::string> ReadExample(std::string_view path) {
    std::ifstream in(std::string(FENDU_EXAMPLES) + "/" + std::string(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Record, Examples) {
    const std::string pt100 = *ReadExample("pt100-a-record.toml");
    const RecordOutcome en = RunRecord(pt100, ReadExample, Language::kEnglish, RecordFormat::kText);
    ASSERT_FALSE(en.error) << en.error->Message(Language::kEnglish);
    EXPECT_EQ(en.exit_code, 0);
    EXPECT_NE(en.text.find("R0 = 100.01150 Ω, Δt = 0.029 ℃"), std::string::npos) << en.text;
    EXPECT_NE(en.text.find("R100 = 138.54240 Ω, Δt = 0.097 ℃"), std::string::npos);
    EXPECT_NE(en.text.find("page 2 of 2"), std::string::npos);
    // The CSV opens with the byte-order mark wherever it holds more than ASCII: in English too, for
    // its ℃ and Ω.
    EXPECT_EQ(
        RunRecord(pt100, ReadExample, Language::kEnglish, RecordFormat::kCsv).text.substr(0, 3),
        "\xEF\xBB\xBF");
    const RecordOutcome zh = RunRecord(pt100, ReadExample, Language::kChinese, RecordFormat::kCsv);
    EXPECT_EQ(zh.text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(zh.text.find("工业铂、铜热电阻检定记录"), std::string::npos);

    const std::string k = *ReadExample("k-record.toml");
    for (const RecordFormat f :
         {RecordFormat::kText, RecordFormat::kMarkdown, RecordFormat::kCsv, RecordFormat::kJson}) {
        const RecordOutcome out = RunRecord(k, ReadExample, Language::kChinese, f);
        ASSERT_FALSE(out.error) << out.error->Message(Language::kEnglish);
        EXPECT_NE(out.text.find("修正值"), std::string::npos);
        EXPECT_NE(out.text.find("廉金属热电偶检定记录"), std::string::npos);
    }
}

TEST(Record, StandardFromItsSensorFile) {
    // The SPRT: its function in ohms per degree, its range, its certificate; the drift and R*tp
    // the record's.
    const auto sprt = ReadRecordStandard(*ReadExample("sprt-5187.toml"), "sprt-5187.toml",
                                         {.drift = 0.004, .rtp = {}, .w100 = {}});
    ASSERT_TRUE(std::holds_alternative<RecordStandard>(sprt));
    const RecordStandard& s = std::get<RecordStandard>(sprt);
    EXPECT_EQ(s.name, "SPRT 5187");
    EXPECT_EQ(s.certificate, "WD-2026-0418, 2026-03-12");
    EXPECT_FALSE(s.thermocouple);
    EXPECT_EQ(s.lowest, 0.0);
    EXPECT_EQ(s.highest, 419.527);
    EXPECT_EQ(s.expanded, 0.006);
    EXPECT_EQ(s.k, 2.0);
    EXPECT_EQ(s.drift, 0.004);
    EXPECT_EQ(s.rtp, 25.5486);
    // dR/dt near 0 ℃ is about 0.00399 R*tp (JJG 229), in Ω per ℃.
    EXPECT_NEAR(s.slope(0.0), 0.00399 * 25.5486, 0.0002);
    EXPECT_NEAR(s.slope(100.0), 0.00387 * 25.5486, 0.0002);
    EXPECT_NEAR(*s.celsius(*s.signal(37.5)), 37.5, 1e-9);
    EXPECT_FALSE(s.signal(-1.0));  // outside its range
    // The standard S: mV against 0 ℃, within a few µV of the certificate's old values.
    const auto tc = ReadRecordStandard(*ReadExample("s-0712.toml"), "s-0712.toml", {});
    ASSERT_TRUE(std::holds_alternative<RecordStandard>(tc));
    const RecordStandard& t = std::get<RecordStandard>(tc);
    EXPECT_TRUE(t.thermocouple);
    EXPECT_EQ(t.nominal_type, Sensor{TcType::S});
    EXPECT_EQ(t.drift, 0.0);
    EXPECT_NEAR(*t.signal(600.0), 5.2418, 0.0005);
    EXPECT_NEAR(t.slope(600.0), static_cast<double>(StandardSlope(TcType::S, 600.0L)), 2e-5);

    // The Pt100 example by the SPRT's own function: the same bath temperatures as JJG 229's
    // reduction gives, to a few mK, and the standard's sensitivity -1/slope in ℃ per Ω.
    std::string pt100 = *ReadExample("pt100-a-record.toml");
    pt100.replace(pt100.find("\"jjg229\""), 8, "\"function\"");
    const RecordOutcome own =
        RunRecord(pt100, ReadExample, Language::kEnglish, RecordFormat::kJson);
    ASSERT_FALSE(own.error) << own.error->Message(Language::kEnglish);
    const nlohmann::json j = nlohmann::json::parse(own.text);
    EXPECT_NEAR(j["points"][0]["actual"].get<double>(), 0.0041, 0.002);
    EXPECT_NEAR(j["points"][1]["actual"].get<double>(), 99.9766, 0.005);
}

TEST(Record, EveryPrefixOfARecordIsAnswered) {
    // Cut anywhere, a record is computed or refused with a message, never anything else.
    const std::string k = *ReadExample("k-record.toml");
    for (std::size_t n = 0; n <= k.size(); n += 7) {
        const RecordOutcome out =
            RunRecord(k.substr(0, n), ReadExample, Language::kChinese, RecordFormat::kText);
        ASSERT_TRUE(out.exit_code == 0 || out.exit_code == 2 || out.exit_code == 3) << n;
        EXPECT_EQ(out.exit_code == 2, out.error.has_value()) << n;
        if (out.error) {
            EXPECT_FALSE(out.error->Message(Language::kChinese).empty()) << n;
        }
    }
}

}  // namespace
}  // namespace fendu::table
