// Thermocouple conversions, end to end: the entry text of either box of the pair to what its
// partner box shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "conversions.h"
#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "shown_text.h"
#include "tables.h"

namespace fendu::test {
namespace {

using enum TcType;

// clang-format off
constexpr EntryRow<TcType> kTemperatureRows[] = {
    // Range ends give the millivolt limits; one degree beyond is out of range.
    {"S lower end -50",          S, "-50",    "-0.236"},
    {"S upper whole degree 1799", S, "1799",  "19.168"},
    {"S below -51",              S, "-51",    kOut},
    {"S above 1800",             S, "1800",   kOut},
    {"S 1799.4 reads 1799",      S, "1799.4", "19.168"},
    {"S 1799.5 reads 1800",      S, "1799.5", kOut},
    {"R lower end -50",          R, "-50",    "-0.227"},
    {"R upper end 1775",         R, "1775",   "21.192"},
    {"R below -51",              R, "-51",    kOut},
    {"R above 1776",             R, "1776",   kOut},
    {"B upper end 1820",         B, "1820",   "13.820"},
    {"B below -1",               B, "-1",     kOut},
    {"B above 1821",             B, "1821",   kOut},
    {"K lower end -150",         K, "-150",   "-4.917"},
    {"K upper end 1372",         K, "1372",   "54.873"},
    {"K below -151",             K, "-151",   kOut},
    {"K above 1373",             K, "1373",   kOut},
    {"N lower end -200 floors",  N, "-200",   "-3.991"},
    {"N upper end 1372",         N, "1372",   "50.084"},
    {"N below -201",             N, "-201",   kOut},
    {"N above 1373",             N, "1373",   kOut},
    {"E lower end -270",         E, "-270",   "-9.835"},
    {"E upper end 1000",         E, "1000",   "76.372"},
    {"E below -271",             E, "-271",   kOut},
    {"E above 1001",             E, "1001",   kOut},
    {"J lower end -210",         J, "-210",   "-8.095"},
    {"J upper end 1200",         J, "1200",   "69.553"},
    {"J below -211",             J, "-211",   kOut},
    {"J above 1201",             J, "1201",   kOut},
    {"T lower end -270",         T, "-270",   "-6.258"},
    {"T upper end 400",          T, "400",    "20.872"},
    {"T below -271",             T, "-271",   kOut},
    {"T above 401",              T, "401",    kOut},
    // Values whose last digit the evaluation order decides (within 1e-12 of a thousandth).
    {"K at -1 order sensitive",  K, "-1",     "-0.040"},
    {"N at 500 order sensitive", N, "500",    "16.748"},
    {"T at 270 order sensitive", T, "270",    "13.139"},
    // Floor goes towards minus infinity.
    {"K at -2 floors down",      K, "-2",     "-0.079"},
    {"J at -1 floors down",      J, "-1",     "-0.050"},
    // S microvolt rows: floored to whole microvolts, then millivolts.
    {"S at 100 645 microvolts",  S, "100",    "0.645"},
    {"S at 630 last of S1",      S, "630",    "5.544"},
    {"S at 631 first of S2",     S, "631",    "5.554"},
    {"S 630.74 reads 631 S2",    S, "630.74", "5.554"},
    {"S at 1129 last of S2",     S, "1129",   "11.099"},
    // Seams: the segment that owns the bound (the neighbour would show another digit).
    {"S seam 1130 owned by S3",  S, "1130",   "11.110"},
    {"R seam 40 owned by R2",    R, "40",     "0.232"},
    {"R seam 650 owned by R3",   R, "650",    "6.156"},
    {"R seam 1100 owned by R4",  R, "1100",   "11.849"},
    {"R seam 1550 owned by R5",  R, "1550",   "18.152"},
    {"B seam 500 owned by B3",   B, "500",    "1.242"},
    {"B seam 1000 owned by B4",  B, "1000",   "4.840"},
    {"K seam 30 owned by K2",    K, "30",     "1.203"},
    {"K seam 145 owned by K3",   K, "145",    "5.936"},
    {"K seam 710 owned by K4",   K, "710",    "29.546"},
    {"K seam 1170 owned by K5",  K, "1170",   "47.724"},
    {"E seam 300 owned by E2",   E, "300",    "21.035"},
    {"J seam 300 owned by J2",   J, "300",    "16.327"},
    {"J seam 900 owned by J3",   J, "900",    "51.876"},
    // Zero degrees; B has no segment below 50, and 50 itself is the fixed text.
    {"S at 0",                   S, "0",      "0.000"},
    {"R at 0",                   R, "0",      "0.000"},
    {"K at 0",                   K, "0",      "0.000"},
    {"N at 0",                   N, "0",      "0.000"},
    {"E at 0",                   E, "0",      "0.000"},
    {"J at 0",                   J, "0",      "0.000"},
    {"T at 0",                   T, "0",      "0.000"},
    {"B at 0 in the gap",        B, "0",      kNone},
    {"B at 49 in the gap",       B, "49",     kNone},
    {"B at 50 fixed text",       B, "50",     "0.002"},
    {"B 49.5 reads 50 fixed",    B, "49.5",   "0.002"},
    {"B at 51 first of B1",      B, "51",     "0.002"},
    // Reading the whole number: nearest, an exact half to the even neighbour.
    {"K 12.5 reads 12",          K, "12.5",   "0.478"},
    {"K 13.5 reads 14",          K, "13.5",   "0.558"},
    {"K 13.4 reads 13",          K, "13.4",   "0.518"},
    {"K -1.5 reads -2",          K, "-1.5",   "-0.079"},
    {"K -0.5 reads 0",           K, "-0.5",   "0.000"},
    {"K minus zero",             K, "-0",     "0.000"},
    {"K -0.4 reads 0",           K, "-0.4",   "0.000"},
    {"K 3e9 has no whole number", K, "3e9",   kOut},
    {"K -3e9 has no whole number", K, "-3e9", kOut},
    {"K 1e300 has no whole number", K, "1e300", kOut},
    // Entry forms.
    {"K exponent 1e2",           K, "1e2",    "4.095"},
    {"K blanks around",          K, " 100 ",  "4.095"},
    {"K plus sign",              K, "+100",   "4.095"},
    {"K full width digits",      K, "\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90", "4.095"},
    {"K full width minus",       K, "\xEF\xBC\x8D" "1",                      "-0.040"},
    {"K ideographic space",      K, "\xE3\x80\x80" "100",                    "4.095"},
    {"K empty text",             K, "",       kNone},
    {"K lone minus",             K, "-",      kNone},
    {"K letters",                K, "abc",    kNone},
    {"K decimal comma",          K, "1,5",    kNone},
    {"K overflowing 1e400",      K, "1e400",  kNone},
};

// B, N, E and T convert their first segment with the inverse of their forward rows.
constexpr EntryRow<TcType> kEmfRows[] = {
    {"S lower end -0.236",       S, "-0.236", "-50.01"},
    {"S seam 0 owned by 1",      S, "0",      "0.06"},
    {"S seam 0.645 segment 2 plus tenth", S, "0.645", "100.01"},
    {"S 0.646 segment 3",        S, "0.646",  "100.04"},
    {"S seam 1.44 owned by 3",   S, "1.44",   "199.98"},
    {"S seam 2.323 owned by 4",  S, "2.323",  "299.98"},
    {"S seam 12.55 owned by 7",  S, "12.55",  "1249.86"},
    {"S upper end 19.168",       S, "19.168", "1798.97"},
    {"S below -0.237",           S, "-0.237", kOut},
    {"S above 19.169",           S, "19.169", kOut},
    {"R seam 0.054 owned by 2",  R, "0.054",  "10.00"},
    {"R seam 1.558 owned by 3",  R, "1.558",  "209.99"},
    {"R seam 8.073 owned by 6",  R, "8.073",  "810.00"},
    {"R upper end 21.192",       R, "21.192", "1774.99"},
    {"R below -0.228",           R, "-0.228", kOut},
    {"B lower end 0 in the gap", B, "0",      kNone},
    {"B 0.0009 in the gap",      B, "0.0009", kNone},
    {"B 0.001 first converted",  B, "0.001",  "46.82"},
    {"B 0.43 last of segment 1", B, "0.43",   "299.67"},
    {"B seam 0.431 owned by 2",  B, "0.431",  "299.99"},
    {"B seam 3.597 owned by 4",  B, "3.597",  "856.80"},
    {"B seam 8.397 owned by 5",  B, "8.397",  "1350.00"},
    {"B 13.819",                 B, "13.819", "1819.90"},
    {"B upper end 13.82",        B, "13.82",  "1819.99"},
    {"B above 13.821",           B, "13.821", kOut},
    {"B below -0.001",           B, "-0.001", kOut},
    {"K lower end -4.917",       K, "-4.917", "-150.00"},
    {"K -0.001 floors down",     K, "-0.001", "-0.01"},
    {"K seam 0 owned by 1",      K, "0",      "0.02"},
    {"K 4.096",                  K, "4.096",  "99.72"},
    {"K seam 14.292 owned by 2", K, "14.292", "350.00"},
    {"K seam 39.31 owned by 3",  K, "39.31",  "950.53"},
    {"K upper end 54.873",       K, "54.873", "1372.05"},
    {"K below -4.918",           K, "-4.918", kOut},
    {"K above 54.874",           K, "54.874", kOut},
    {"N lower end -3.99",        N, "-3.99",  "-200.00"},
    {"N below -3.991",           N, "-3.991", kOut},
    {"N 2.0 segment 1",          N, "2.0",    "72.47"},
    {"N seam 2.774 owned by 1",  N, "2.774",  "100.00"},
    {"N seam 39.31 owned by 3",  N, "39.31",  "1079.48"},
    {"N upper end 50.084",       N, "50.084", "1371.89"},
    {"E lower end -9.835",       E, "-9.835", "-270.00"},
    {"E -0.059 segment 1",       E, "-0.059", "-1.03"},
    {"E seam 0 owned by 1",      E, "0",      "0.00"},
    {"E seam 21.036 owned by 2", E, "21.036", "300.00"},
    {"E seam 45.093 owned by 3", E, "45.093", "599.99"},
    {"E upper end 76.373 accepted", E, "76.373", "1000.00"},
    {"E above 76.374",           E, "76.374", kOut},
    {"J lower end -8.095",       J, "-8.095", "-210.00"},
    {"J upper end 69.553",       J, "69.553", "1200.00"},
    {"J above 69.554",           J, "69.554", kOut},
    {"T lower end -6.258 accepted", T, "-6.258", "-270.00"},
    {"T below -6.259",           T, "-6.259", kOut},
    {"T 0",                      T, "0",      "0.00"},
    {"T minus zero",             T, "-0",     "0.00"},
    {"T -1.264 segment 1",       T, "-1.264", "-34.16"},
    {"T -0.001 floors down",     T, "-0.001", "-0.03"},
    {"T upper end 20.872",       T, "20.872", "400.00"},
    {"T above 20.873",           T, "20.873", kOut},
    // Entry forms.
    {"K blanks around",          K, " 4.096 ", "99.72"},
    {"K full width",             K, "\xEF\xBC\x94\xEF\xBC\x8E\xEF\xBC\x90\xEF\xBC\x99\xEF\xBC\x96", "99.72"},
    {"K exponent",               K, "4096e-3", "99.72"},
    {"K not numeric",            K, "abc",    kNone},
    {"K empty",                  K, "",       kNone},
    {"K overflowing",            K, "1e400",  kNone},
    {"K underflowing reads 0",   K, "1e-400", "0.02"},
};
// clang-format on

class CelsiusToEmfRows : public ::testing::TestWithParam<EntryRow<TcType>> {};

TEST_P(CelsiusToEmfRows, ShowsEmf) {
    const EntryRow<TcType>& row = GetParam();
    EXPECT_EQ(Shown(CelsiusToEmf(row.type, row.entry)), row.shown)
        << "type " << TypeData(row.type).name << " entry \"" << row.entry << "\"";
}

INSTANTIATE_TEST_SUITE_P(Rows, CelsiusToEmfRows, ::testing::ValuesIn(kTemperatureRows),
                         RowTestName<EntryRow<TcType>>);

class EmfToCelsiusRows : public ::testing::TestWithParam<EntryRow<TcType>> {};

TEST_P(EmfToCelsiusRows, ShowsTemperature) {
    const EntryRow<TcType>& row = GetParam();
    EXPECT_EQ(Shown(EmfToCelsius(row.type, row.entry)), row.shown)
        << "type " << TypeData(row.type).name << " entry \"" << row.entry << "\"";
}

INSTANTIATE_TEST_SUITE_P(Rows, EmfToCelsiusRows, ::testing::ValuesIn(kEmfRows),
                         RowTestName<EntryRow<TcType>>);

// A converted value comes with the general text it is formatted from; a fixed text without one.
TEST(CelsiusToEmf, WritesCarryTheirGeneralText) {
    const BoxUpdate k = CelsiusToEmf(K, "100");
    ASSERT_EQ(k.writes.size(), 1u);
    EXPECT_EQ(k.writes[0].text, "4.095");
    EXPECT_EQ(k.writes[0].general_text, " 4.095");
    EXPECT_FALSE(k.from_empty_entry);

    const BoxUpdate b = CelsiusToEmf(B, "50");
    ASSERT_EQ(b.kind, BoxUpdate::Kind::kWrite);
    ASSERT_EQ(b.writes.size(), 1u);  // the fixed text only; no segment holds 50
    EXPECT_EQ(b.writes[0].text, "0.002");
    EXPECT_EQ(b.writes[0].general_text, std::nullopt);

    const BoxUpdate zero = EmfToCelsius(T, "0");
    ASSERT_EQ(zero.writes.size(), 1u);
    EXPECT_EQ(zero.writes[0].general_text, " 0");
}

// The whole degrees an entry was read as, whenever it has a whole-number form.
TEST(CelsiusToEmf, TellsTheWholeDegreesRead) {
    EXPECT_EQ(CelsiusToEmf(K, "12.5").whole_degrees, 12);
    EXPECT_EQ(CelsiusToEmf(K, "-0.5").whole_degrees, 0);
    EXPECT_EQ(CelsiusToEmf(B, "20").whole_degrees, 20);  // in the gap: nothing written
    const BoxUpdate out = CelsiusToEmf(K, "1400");
    EXPECT_EQ(out.kind, BoxUpdate::Kind::kOutOfRange);
    EXPECT_EQ(out.whole_degrees, 1400);
    EXPECT_EQ(CelsiusToEmf(K, "3e9").whole_degrees, std::nullopt);
    EXPECT_EQ(CelsiusToEmf(K, "abc").whole_degrees, std::nullopt);
    EXPECT_EQ(EmfToCelsius(K, "4.096").whole_degrees, std::nullopt);
}

// The segments that invert the forward rows, at every microvolt: the temperature lies within the
// type's range, never falls as the EMF rises, and is the forward table's root to the millionth of
// a degree it is rounded to (or the end of the search where the root lies beyond it).
TEST(TcSegments, InvertingSegmentsGiveTheForwardRoot) {
    for (TcType type : {E, T, N, B}) {
        const Row& segment = TablesOf(type).reverse[0];
        ASSERT_EQ(segment.rule, Rule::kInverseOfForward);
        const auto forward = [type](double t) { return ForwardOfRows(TablesOf(type).forward, t); };
        const Range range = TypeData(type).temperature;
        double previous = -1e9;
        for (long uv = std::lround(segment.lower.value * 1000);
             uv <= std::lround(segment.upper.value * 1000); ++uv) {
            const double e = static_cast<double>(uv) / 1000.0;
            if (!Holds(segment, e)) continue;
            const double t = Evaluate(segment, e);
            ASSERT_TRUE(t >= range.lowest && t <= range.highest) << TypeData(type).name << " " << e;
            ASSERT_GE(t, previous) << TypeData(type).name << " falls at " << e;
            previous = t;
            ASSERT_EQ(std::round(t * 1e6) / 1e6, t) << TypeData(type).name << " " << e;
            // Within half a millionth of the root, or at the lower end of the search.
            ASSERT_GE(forward(t + 1e-6), e) << TypeData(type).name << " " << e << " t " << t;
            if (t > segment.inverse->search.lowest) {
                ASSERT_LT(forward(t - 1e-6), e) << TypeData(type).name << " " << e << " t " << t;
            }
        }
    }
}

TEST(TcConversions, NotANumberIsOutOfRange) {
    for (TcType type : kTcTypes) {
        EXPECT_TRUE(TcTemperatureToEmf(type, std::nan("")).out_of_range) << TypeData(type).name;
        EXPECT_TRUE(TcEmfToTemperature(type, std::nan("")).out_of_range) << TypeData(type).name;
    }
}

TEST(TcTypes, FoundByExactNameInCatalogueOrder) {
    const char* names[] = {"S", "R", "B", "K", "N", "E", "J", "T"};
    for (std::size_t i = 0; i < kTcTypes.size(); ++i) {
        EXPECT_EQ(TypeData(kTcTypes[i]).name, names[i]);
        EXPECT_EQ(FindTcType(names[i]), kTcTypes[i]);
    }
    EXPECT_EQ(FindTcType(""), std::nullopt);
    EXPECT_EQ(FindTcType("k"), std::nullopt);
    EXPECT_EQ(FindTcType("K "), std::nullopt);
    EXPECT_EQ(FindTcType("SR"), std::nullopt);
}

TEST(TcTypes, RangesAsChecked) {
    EXPECT_EQ(TypeData(S).temperature.highest, 1799.9);
    EXPECT_EQ(TypeData(R).temperature.highest, 1775.1);
    EXPECT_EQ(TypeData(B).signal.lowest, 0.0);
    EXPECT_EQ(TypeData(N).signal.lowest, -3.99);
    EXPECT_EQ(TypeData(E).signal.highest, 76.373);
}

}  // namespace
}  // namespace fendu::test
