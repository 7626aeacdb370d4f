// Number text: the numeric test, text to number, the cuts, the general text and the patterns.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fendu/number_text.h"
#include "shown_text.h"

namespace fendu::test {
namespace {

struct TextRow {
    const char* name;
    std::string text;
};

void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }

// Full-width forms, spelled as UTF-8.
const std::string kFw1 = "\xEF\xBC\x91";       // U+FF11
const std::string kFw2 = "\xEF\xBC\x92";       // U+FF12
const std::string kFw5 = "\xEF\xBC\x95";       // U+FF15
const std::string kFwPoint = "\xEF\xBC\x8E";   // U+FF0E
const std::string kFwPlus = "\xEF\xBC\x8B";    // U+FF0B
const std::string kFwMinus = "\xEF\xBC\x8D";   // U+FF0D
const std::string kFwUpperE = "\xEF\xBC\xA5";  // U+FF25
const std::string kFwLowerE = "\xEF\xBD\x85";  // U+FF45
const std::string kIdeographicSpace = "\xE3\x80\x80";
const std::string kIdeographicStop = "\xE3\x80\x82";  // U+3002, a point in Chinese punctuation

// clang-format off
const TextRow kNumeric[] = {
    {"whole",                 "12"},
    {"blanks around",         " 12 "},
    {"negative fraction",     "-0.5"},
    {"plus sign",             "+3"},
    {"leading point",         ".5"},
    {"trailing point",        "5."},
    {"exponent",              "1e3"},
    {"capital exponent negative", "1E-2"},
    {"exponent plus",         "1e+2"},
    {"minus zero",            "-0"},
    {"many leading zeros",    "000012"},
    {"underflow to zero",     "1e-400"},
    {"subnormal",             "4e-320"},
    {"largest double",        "1.7976931348623157e308"},
    {"zero with huge exponent", "0e99999999999999999999"},
    {"tiny mantissa huge exponent", "0." + std::string(500, '0') + "1e400"},
    {"full width",            kFw1 + kFw2 + kFwPoint + kFw5},
    {"ideographic space",     kIdeographicSpace + kFw1},
    {"full width signs",      kFwMinus + kFw1 + kFwUpperE + kFwPlus + kFw2},
    {"full width lower e",    "1" + kFwLowerE + "5"},
    {"mixed widths",          kFw1 + "2.5"},
    {"ideographic full stop", "12" + kIdeographicStop + "5"},
    {"ideographic full stop leading", kIdeographicStop + "5"},
    {"ideographic full stop trailing", "5" + kIdeographicStop},
    {"ideographic full stop full width", kFwMinus + kFw1 + kIdeographicStop + kFw5 + kFwUpperE + kFw2},
    {"ideographic full stop in blanks", kIdeographicSpace + "1" + kIdeographicStop + "5 "},
    {"100000 digits",         "1." + std::string(100000, '0') + "1"},
};

const TextRow kNotNumeric[] = {
    {"empty",                 ""},
    {"blanks",                "  "},
    {"lone minus",            "-"},
    {"lone plus",             "+"},
    {"lone point",            "."},
    {"exponent without digits", "1e"},
    {"exponent sign only",    "1e-"},
    {"letters",               "abc"},
    {"decimal comma",         "1,5"},
    {"hexadecimal",           "0x10"},
    {"overflow",              "1e400"},
    {"overflow past largest", "1.8e308"},
    {"overflow huge exponent", "1e99999999999999999999"},
    {"overflow 100000 digits", std::string(100000, '9')},
    {"blank inside",          "1 2"},
    {"two signs",             "--1"},
    {"plus minus",            "+-1"},
    {"two points",            "1.2.3"},
    {"exponent first",        "e5"},
    {"point exponent",        ".e1"},
    {"fractional exponent",   "1e5.5"},
    {"infinity",              "inf"},
    {"not a number",          "nan"},
    {"trailing sign",         "5-"},
    {"tab",                   "\t1"},
    {"newline",               "1\n"},
    {"no break space",        "\xC2\xA0" "1"},
    {"full width blank inside", kFw1 + kIdeographicSpace + kFw2},
    {"full width comma",      "1\xEF\xBC\x8C" "5"},
    {"lone ideographic full stop", kIdeographicStop},
    {"signed ideographic full stop", "-" + kIdeographicStop},
    {"two ideographic full stops", "1" + kIdeographicStop + "2" + kIdeographicStop + "3"},
    {"ideographic and full width points", "1" + kIdeographicStop + "2" + kFwPoint + "3"},
    {"point and ideographic full stop", "1.2" + kIdeographicStop + "3"},
    {"ideographic full stop in exponent", "1e2" + kIdeographicStop + "5"},
    {"ideographic comma",     "1\xE3\x80\x81" "5"},
    {"overlong zero",         "\xC0\xB0"},
    {"lone continuation byte", "1\x80"},
    {"truncated sequence",    "1\xEF\xBC"},
    {"nul inside",            std::string("1\0" "2", 3)},
};
// clang-format on

class NumericText : public ::testing::TestWithParam<TextRow> {};
TEST_P(NumericText, IsNumericAndReadable) {
    EXPECT_TRUE(IsNumeric(GetParam().text));
    EXPECT_TRUE(TextToDouble(GetParam().text).has_value());
    EXPECT_NE(FormatWithPattern(GetParam().text, Pattern::kThousandths), "");
}
INSTANTIATE_TEST_SUITE_P(Rows, NumericText, ::testing::ValuesIn(kNumeric), RowTestName<TextRow>);

class NotNumericText : public ::testing::TestWithParam<TextRow> {};
TEST_P(NotNumericText, IsRejectedEverywhere) {
    EXPECT_FALSE(IsNumeric(GetParam().text));
    EXPECT_FALSE(TextToDouble(GetParam().text).has_value());
    EXPECT_FALSE(TextToWholeNumber(GetParam().text).has_value());
    EXPECT_EQ(FormatWithPattern(GetParam().text, Pattern::kThousandths), "");
}
INSTANTIATE_TEST_SUITE_P(Rows, NotNumericText, ::testing::ValuesIn(kNotNumeric),
                         RowTestName<TextRow>);

TEST(TextToDouble, NearestDouble) {
    EXPECT_EQ(TextToDouble("0.645"), 0.645);
    EXPECT_EQ(TextToDouble(" -4.917 "), -4.917);
    EXPECT_EQ(TextToDouble("+3"), 3.0);
    EXPECT_EQ(TextToDouble(kFw1 + kFw2 + kFwPoint + kFw5), 12.5);
    EXPECT_EQ(TextToDouble(kFwMinus + kFw1 + kFwUpperE + kFwMinus + kFw2), -0.01);
    EXPECT_EQ(TextToDouble("12" + kIdeographicStop + "5"), 12.5);
    EXPECT_EQ(TextToDouble("-" + kIdeographicStop + "645"), -0.645);
    EXPECT_EQ(TextToDouble("4e-320"), 4e-320);
    EXPECT_EQ(TextToDouble("1.7976931348623157e308"), std::numeric_limits<double>::max());
    // A tie between two doubles goes to the even one; any digit after it decides.
    EXPECT_EQ(TextToDouble("9007199254740993"), 9007199254740992.0);
    EXPECT_EQ(TextToDouble("9007199254740993." + std::string(2000, '0') + "1"), 9007199254740994.0);
}

TEST(TextToDouble, UnderflowReadsAsSignedZero) {
    const auto positive = TextToDouble("1e-400");
    ASSERT_TRUE(positive.has_value());
    EXPECT_EQ(*positive, 0.0);
    EXPECT_FALSE(std::signbit(*positive));
    const auto negative = TextToDouble("-1e-400");
    ASSERT_TRUE(negative.has_value());
    EXPECT_EQ(*negative, 0.0);
    EXPECT_TRUE(std::signbit(*negative));
    EXPECT_EQ(TextToDouble("2.4703282292062328e-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(TextToDouble("1e-99999999999999999999"), 0.0);
}

TEST(TextToDouble, VeryLongTexts) {
    EXPECT_EQ(TextToDouble("1." + std::string(100000, '0') + "1"), 1.0);
    EXPECT_EQ(TextToDouble("0." + std::string(100000, '0') + "1e100001"), 1.0);
    std::string ones(100000, '1');
    ones.insert(1, ".");
    EXPECT_EQ(TextToDouble(ones), 1.1111111111111112);
    EXPECT_EQ(TextToDouble(std::string(100000, '0') + "7"), 7.0);
}

struct WholeRow {
    const char* name;
    const char* text;
    std::optional<std::int32_t> whole;
};

void PrintTo(const WholeRow& row, std::ostream* out) { *out << row.name; }

// clang-format off
const WholeRow kWholeRows[] = {
    {"630.74 up",              "630.74",        631},
    {"half to even 0.5",       "0.5",           0},
    {"half to even 1.5",       "1.5",           2},
    {"half to even -2.5",      "-2.5",          -2},
    {"half to even 12.5",      "12.5",          12},
    {"half to even 13.5",      "13.5",          14},
    {"half to even -0.5",      "-0.5",          0},
    {"half to even -1.5",      "-1.5",          -2},
    {"below half -0.4",        "-0.4",          0},
    {"just below half",        "0.49999999999999994", 0},
    {"just above half",        "0.5000000000000001", 1},
    {"exponent",               "1.2e1",         12},
    {"ideographic full stop 12.5", "12\xE3\x80\x82" "5", 12},
    {"ideographic full stop 13.5", "13\xE3\x80\x82" "5", 14},
    {"largest",                "2147483647",    2147483647},
    {"largest plus 0.4",       "2147483647.4",  2147483647},
    {"largest plus half",      "2147483647.5",  std::nullopt},
    {"smallest",               "-2147483648",   -2147483647 - 1},
    {"smallest minus half",    "-2147483648.5", -2147483647 - 1},
    {"smallest minus 0.6",     "-2147483648.6", std::nullopt},
    {"3e9",                    "3e9",           std::nullopt},
    {"-3e9",                   "-3e9",          std::nullopt},
    {"1e300",                  "1e300",         std::nullopt},
    {"not numeric",            "abc",           std::nullopt},
};
// clang-format on

class WholeNumber : public ::testing::TestWithParam<WholeRow> {};
TEST_P(WholeNumber, RoundsHalfToEven) {
    EXPECT_EQ(TextToWholeNumber(GetParam().text), GetParam().whole) << GetParam().text;
}
INSTANTIATE_TEST_SUITE_P(Rows, WholeNumber, ::testing::ValuesIn(kWholeRows), RowTestName<WholeRow>);

TEST(Cuts, FloorTowardsMinusInfinity) {
    EXPECT_EQ(CutThousandths(0.6453), 0.645);
    EXPECT_EQ(CutThousandths(-0.0001), -0.001);
    EXPECT_EQ(CutThousandths(5.0), 5.0);
    EXPECT_EQ(CutThousandths(-1.2345), -1.235);
    EXPECT_EQ(CutThousandths(0.0009999), 0.0);
    EXPECT_EQ(CutHundredths(99.99999), 99.99);
    EXPECT_EQ(CutHundredths(-0.0022), -0.01);
    EXPECT_EQ(CutHundredths(1819.999), 1819.99);
}

struct GeneralRow {
    const char* name;
    double value;
    const char* text;
};

void PrintTo(const GeneralRow& row, std::ostream* out) { *out << row.name; }

// clang-format off
const GeneralRow kGeneralRows[] = {
    {"positive",               4.096,          " 4.096"},
    {"negative",               -0.236,         "-0.236"},
    {"zero",                   0.0,            " 0"},
    {"minus zero",             -0.0,           " 0"},
    {"whole",                  1000.0,         " 1000"},
    {"cut result",             1573.252,       " 1573.252"},
    {"hundredths",             -200.01,        "-200.01"},
    {"below one",              0.5,            " 0.5"},
    {"small",                  0.00001,        " 0.00001"},
    {"fifteen digits",         0.1 + 0.2,      " 0.3"},
    {"fifteen digits rounded", 2.0 / 3.0,      " 0.666666666666667"},
    {"large whole",            123456789012345678.0, " 123456789012346000"},
    {"largest exact 15",       999999999999999.0, " 999999999999999"},
    {"rounds up to one",       0.99999999999999989, " 1"},
    {"tiny",                   1.5e-20,        " 0.000000000000000000015"},
};
// clang-format on

class General : public ::testing::TestWithParam<GeneralRow> {};
TEST_P(General, PlainDecimalFifteenDigits) {
    EXPECT_EQ(GeneralText(GetParam().value), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Rows, General, ::testing::ValuesIn(kGeneralRows), RowTestName<GeneralRow>);

TEST(GeneralText, ReadsBackAsTheSameCutValue) {
    // Every cut value on the grids the converters produce survives the round trip.
    for (int k = -300000; k <= 300000; k += 7) {
        const double thousandths = CutThousandths(k / 1000.0);
        const double hundredths = CutHundredths(k / 100.0);
        ASSERT_EQ(TextToDouble(GeneralText(thousandths)), thousandths) << k;
        ASSERT_EQ(TextToDouble(GeneralText(hundredths)), hundredths) << k;
    }
}

// The general text the C++ library's formatting gives: its fifteen digits, correctly rounded
// (`std::to_chars` with precision 14, scientific), the trailing zeros dropped, in plain notation.
// The core writes its digits with integer arithmetic of its own; this is the oracle it is held to.
std::string LibraryGeneralText(double value) {
    if (value == 0.0) return " 0";
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e_at = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e_at))
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int point = std::stoi(std::string(scientific.substr(e_at + 1))) + 1;
    const int length = static_cast<int>(digits.size());
    std::string text(1, value < 0 ? '-' : ' ');
    if (point <= 0)
        return text + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point >= length)
        return text + digits + std::string(static_cast<std::size_t>(point - length), '0');
    return text + digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

// Doubles where digit writing goes wrong: every bit pattern's exponent, both neighbours of every
// power of ten (the carry into another digit), exact halves at the fifteenth digit (16-digit whole
// numbers ending in 5, and the same scaled by powers of two), subnormals, the grids of the boxes.
std::vector<double> HardDoubles() {
    std::vector<double> values;
    std::mt19937_64 random(20270104);
    for (int k = 0; k < 100000; ++k) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    for (int exponent = -323; exponent <= 308; ++exponent) {
        const double power = std::pow(10.0, exponent);  // near enough: its neighbours follow
        double below = power;
        double above = power;
        for (int step = 0; step < 4; ++step) {
            values.push_back(below = std::nextafter(below, 0.0));
            values.push_back(above =
                                 std::nextafter(above, std::numeric_limits<double>::infinity()));
        }
        values.push_back(power);
    }
    std::uniform_int_distribution<std::int64_t> sixteen(100'000'000'000'000, 900'719'925'474'099);
    for (int k = 0; k < 20000; ++k) {
        const auto half = static_cast<double>(sixteen(random) * 10 + 5);  // exact below 2^53
        for (const int scale : {0, -30, -60, 40, 100, -200})
            values.push_back(std::ldexp(half, scale));
    }
    std::uniform_real_distribution<double> window(-5000.0, 5000.0);
    for (int k = 0; k < 200000; ++k) values.push_back(window(random));
    for (int k = -2'000'000; k <= 2'000'000; k += 3) values.push_back(k / 1000.0);
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(std::numeric_limits<double>::min());
    values.push_back(std::numeric_limits<double>::max());
    values.push_back(std::nextafter(std::numeric_limits<double>::min(), 0.0));
    return values;
}

TEST(GeneralText, SameDigitsAsTheLibrarysCorrectRounding) {
    int checked = 0;
    for (const double value : HardDoubles()) {
        for (const double signed_value : {value, -value}) {
            ASSERT_EQ(GeneralText(signed_value), LibraryGeneralText(signed_value))
                << std::hexfloat << signed_value;
            ++checked;
        }
    }
    EXPECT_GT(checked, 2'000'000);
}

struct PatternRow {
    const char* name;
    std::string text;
    Pattern pattern;
    const char* shown;
};

void PrintTo(const PatternRow& row, std::ostream* out) { *out << row.name; }

constexpr Pattern k3 = Pattern::kThousandths;
constexpr Pattern k2 = Pattern::kHundredths;

// clang-format off
const PatternRow kPatternRows[] = {
    {"general text of 4.096",    " 4.096",   k3, "4.096"},
    {"general text of zero",     " 0",       k3, "0.000"},
    {"negative hundredth",       "-0.01",    k3, "-0.010"},
    {"hundredths 1819.99",       " 1819.99", k2, "1819.99"},
    {"13.82 padded",             " 13.82",   k3, "13.820"},
    {"negative -4.917",          "-4.917",   k3, "-4.917"},
    {"hundredths -0.06",         "-0.06",    k2, "-0.06"},
    {"hundredths 1000",          " 1000",    k2, "1000.00"},
    {"half away from zero up",   "0.0005",   k3, "0.001"},
    {"half away from zero down", "-0.0005",  k3, "-0.001"},
    {"below half",               "0.00049999999999999999", k3, "0.000"},
    {"no signed zero",           "-0.0004",  k3, "0.000"},
    {"minus zero",               "-0",       k3, "0.000"},
    {"minus zero hundredths",    "-0.0049",  k2, "0.00"},
    {"carry into new digit",     "9.9995",   k3, "10.000"},
    {"carry hundredths",         "-99.995",  k2, "-100.00"},
    {"decimal digits not binary", "2.675",   k2, "2.68"},
    {"decimal digits 1.005",     "1.005",    k2, "1.01"},
    {"leading point",            ".5",       k3, "0.500"},
    {"trailing point",           "5.",       k2, "5.00"},
    {"exponent",                 "1e3",      k3, "1000.000"},
    {"negative exponent",        "-1234.5e-3", k2, "-1.23"},
    {"underflow",                "1e-400",   k3, "0.000"},
    {"leading zeros",            "000.0100", k3, "0.010"},
    {"long digits",              "1." + std::string(100000, '0') + "1", k3, "1.000"},
    {"long half",                "0.0005" + std::string(100000, '0'), k3, "0.001"},
    {"long just below half",     "0.0004" + std::string(100000, '9'), k3, "0.000"},
    {"large",                    "123456789012345678901234567890", k2, "123456789012345678901234567890.00"},
    {"full width",               kFw1 + kFwPoint + kFw5, k3, "1.500"},
    {"ideographic full stop",    "-1" + kIdeographicStop + "2345", k2, "-1.23"},
    {"not numeric",              "1,5",      k3, ""},
    {"overflow",                 "1e400",    k3, ""},
};
// clang-format on

class PatternFormat : public ::testing::TestWithParam<PatternRow> {};
TEST_P(PatternFormat, Shows) {
    EXPECT_EQ(FormatWithPattern(GetParam().text, GetParam().pattern), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Rows, PatternFormat, ::testing::ValuesIn(kPatternRows),
                         RowTestName<PatternRow>);

TEST(PatternText, NamesThePattern) {
    EXPECT_EQ(PatternText(Pattern::kThousandths), "#0.000");
    EXPECT_EQ(PatternText(Pattern::kHundredths), "#0.00");
}

TEST(ShowResult, CutValuesShowWithoutRepresentationError) {
    // A cut value shown through its general text and the pattern has exactly the cut digits.
    for (int k = -300000; k <= 300000; k += 7) {
        const double cut = CutThousandths(k / 1000.0);
        const std::string shown = FormatWithPattern(GeneralText(cut), Pattern::kThousandths);
        ASSERT_EQ(TextToDouble(shown), cut) << k;
        ASSERT_EQ(shown.size() - shown.find('.'), 4u) << shown;
    }
}

}  // namespace
}  // namespace fendu::test
