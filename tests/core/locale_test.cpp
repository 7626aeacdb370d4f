// Under a decimal-comma locale (as QApplication sets from the user's environment) every number
// path reads and writes exactly as under "C". Its own executable: it changes the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "fendu/boxes.h"
#include "fendu/number_text.h"
#include "shown_text.h"

namespace fendu::test {
namespace {

class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
            std::setlocale(LC_ALL, "de_DE.utf8") == nullptr) {
            // ./test generates the locale, so in CI its absence is a failure, not a skip.
            if (std::getenv("CI") != nullptr) FAIL() << "locale de_DE.UTF-8 is not installed";
            GTEST_SKIP()
                << "locale de_DE.UTF-8 is not installed (scripts/install-deps.sh makes it)";
        }
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanLocale, NumericTestAndParsingIgnoreTheLocale) {
    EXPECT_TRUE(IsNumeric("0.645"));
    EXPECT_FALSE(IsNumeric("0,645"));
    EXPECT_EQ(TextToDouble("0.645"), 0.645);
    EXPECT_EQ(TextToDouble("-1e-2"), -0.01);
    EXPECT_EQ(TextToWholeNumber("12.5"), 12);
    EXPECT_FALSE(TextToWholeNumber("12,5").has_value());
}

TEST_F(GermanLocale, TextsUseThePoint) {
    EXPECT_EQ(GeneralText(4.096), " 4.096");
    EXPECT_EQ(GeneralText(-200.01), "-200.01");
    EXPECT_EQ(FormatWithPattern(" 4.096", Pattern::kThousandths), "4.096");
    EXPECT_EQ(FormatWithPattern(" 1000", Pattern::kHundredths), "1000.00");
}

TEST_F(GermanLocale, EndToEndAsUnderC) {
    EXPECT_EQ(Shown(CelsiusToEmf(TcType::S, "100")), "0.645");
    EXPECT_EQ(Shown(CelsiusToEmf(TcType::K, "99.5")), "4.095");
    EXPECT_EQ(Shown(EmfToCelsius(TcType::K, "4.096")), "99.72");
    EXPECT_EQ(Shown(CelsiusToOhms(RtdType::Pt1000, "150")), "1573.278 then 1573.252");
    EXPECT_EQ(Shown(OhmsToCelsius(RtdType::Pt100, "119.4")), "50.000");
}

}  // namespace
}  // namespace fendu::test
