// Every row of the four segment tables pinned by value: an entry inside each row with the exact
// text the partner box shows, the entry of largest magnitude inside each row (at both ends where
// the row spans zero; a change of a coefficient on a high power shows only there), and the row
// bounds that no other table pins. A wrong coefficient in any row fails a case whose name gives
// the direction, the type and the row, for instance "mV→°C J 3 (16.327 < E ≤ 51.877) 48".
//
// The expected texts do not come from this program. tests/tools/segment_rows.py evaluated every
// row once, from its tabulated decimal coefficients in exact rational arithmetic, and floored the
// value to the step the box shows; an entry inside a row lies at least 1/1000 of a step from a cut
// line, so a correct double evaluation shows the same digits. The rows that invert their type's
// forward rows (E, T, N and B at their low end, BA1 above 63.986 ohms) were solved there by
// bisection over rationals, rounded to 1e-6 degrees and cut. The script checks its evaluation
// against the values that come with the tables before it writes a case.
//
// A deliberate change of a row is made in the script's copy of the tables too; then
// `python3 tests/tools/segment_rows.py --write` rewrites the block below, and `--check` compares
// it with what the script generates.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "shown_text.h"
#include "tables.h"

namespace fendu::test {
namespace {

// The box the entry is typed into; the partner box shows the result.
enum class Box { kTcCelsius, kTcEmf, kRtdCelsius, kRtdOhms };
using enum Box;

std::string_view DirectionOf(Box box) {
    switch (box) {
        case kTcCelsius:
            return "°C→mV";
        case kTcEmf:
            return "mV→°C";
        case kRtdCelsius:
            return "°C→Ω";
        case kRtdOhms:
            return "Ω→°C";
    }
    return "";
}

struct RowCase {
    Box box;
    const char* type;
    const char* row;    // the segment: its number within the type and its tested interval
    const char* what;   // empty for an entry inside the row; else "low end", "high end" (the
                        // entry of largest magnitude inside it), "seam", "range end", "gap end"
    const char* entry;  // the text typed
    const char* shown;  // the partner box's text; two writes read "first then second"
};

std::string CaseName(const RowCase& c) {
    std::string name = std::string(DirectionOf(c.box)) + " " + c.type + " " + c.row;
    if (*c.what != '\0') name += std::string(" ") + c.what;
    return name + " " + c.entry;
}

void PrintTo(const RowCase& c, std::ostream* out) { *out << CaseName(c); }

// "mV→°C J 3 (16.327 < E ≤ 51.877) 48" becomes "mV_to_C_J_3_16p327_lt_E_le_51p877_48".
std::string ParamName(const ::testing::TestParamInfo<RowCase>& info) {
    static constexpr std::pair<std::string_view, std::string_view> kSpelled[] = {
        {"°C", "C"},   {"Ω", "Ohm"}, {"→", " to "}, {"≤", " le "},
        {"<", " lt "}, {".", "p"},   {"-", "m"},
    };
    std::string text = CaseName(info.param);
    for (const auto& [from, to] : kSpelled) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

std::string_view TcName(TcType type) { return TypeData(type).name; }
std::string_view RtdName(RtdType type) { return TypeData(type).name; }

RtdType RtdNamed(std::string_view name) {
    for (RtdType type : kRtdTypes)
        if (RtdName(type) == name) return type;
    ADD_FAILURE() << "no resistance thermometer " << name;
    return RtdType::Pt100;
}

TcType TcNamed(std::string_view name) {
    const std::optional<TcType> type = FindTcType(name);
    if (!type) ADD_FAILURE() << "no thermocouple " << name;
    return type.value_or(TcType::K);
}

// What the partner box shows for an entry typed into its box, through the call the window makes.
std::string PartnerShows(Box box, const char* type, const char* entry) {
    switch (box) {
        case kTcCelsius:
            return Shown(CelsiusToEmf(TcNamed(type), entry));
        case kTcEmf:
            return Shown(EmfToCelsius(TcNamed(type), entry));
        case kRtdCelsius:
            return Shown(CelsiusToOhms(RtdNamed(type), entry));
        case kRtdOhms:
            return Shown(OhmsToCelsius(RtdNamed(type), entry));
    }
    return "";
}

// clang-format off
constexpr RowCase kCases[] = {
    // Generated by tests/tools/segment_rows.py: begin
    // Thermocouple temperature box (whole degrees) into the EMF box. 33 rows.
    {kTcCelsius, "S", "1 (t < 630.74)",        "", "550",  "4.731"},
    {kTcCelsius, "S", "2 (630.74 ≤ t < 1130)", "", "1080", "10.517"},
    {kTcCelsius, "S", "3 (1130 ≤ t < 1465)",   "", "1430", "14.731"},
    {kTcCelsius, "S", "4 (1465 ≤ t)",          "", "1760", "18.692"},
    {kTcCelsius, "R", "1 (t < 40)",            "", "-40",  "-0.188"},
    {kTcCelsius, "R", "2 (40 ≤ t < 650)",      "", "550",  "5.029"},
    {kTcCelsius, "R", "3 (650 ≤ t < 1100)",    "", "1050", "11.172"},
    {kTcCelsius, "R", "4 (1100 ≤ t < 1550)",   "", "1500", "17.450"},
    {kTcCelsius, "R", "5 (1550 ≤ t ≤ 1775.1)", "", "1740", "20.748"},
    {kTcCelsius, "B", "1 (50 < t < 200)",      "", "180",  "0.140"},
    {kTcCelsius, "B", "2 (200 ≤ t < 500)",     "", "470",  "1.095"},
    {kTcCelsius, "B", "3 (500 ≤ t < 1000)",    "", "950",  "4.386"},
    {kTcCelsius, "B", "4 (1000 ≤ t < 1400)",   "", "1360", "8.507"},
    {kTcCelsius, "B", "5 (1400 ≤ t ≤ 1820)",   "", "1770", "13.246"},
    {kTcCelsius, "K", "1 (-150 ≤ t < 30)",     "", "-130", "-4.414"},
    {kTcCelsius, "K", "2 (30 ≤ t < 145)",      "", "130",  "5.328"},
    {kTcCelsius, "K", "3 (145 ≤ t < 710)",     "", "650",  "27.022"},
    {kTcCelsius, "K", "4 (710 ≤ t < 1170)",    "", "1120", "45.860"},
    {kTcCelsius, "K", "5 (1170 ≤ t ≤ 1372)",   "", "1340", "53.782"},
    {kTcCelsius, "N", "1 (-200 ≤ t < 100)",    "", "-170", "-3.629"},
    {kTcCelsius, "N", "2 (100 ≤ t ≤ 700)",     "", "600",  "20.620"},
    {kTcCelsius, "N", "3 (700 < t ≤ 1372)",    "", "1250", "45.692"},
    {kTcCelsius, "E", "1 (-270 ≤ t < 0)",      "", "-240", "-9.570"},
    {kTcCelsius, "E", "2 (0 ≤ t ≤ 300)",       "", "270",  "18.713"},
    {kTcCelsius, "E", "3 (300 < t ≤ 600)",     "", "570",  "42.670"},
    {kTcCelsius, "E", "4 (600 < t ≤ 1000)",    "", "960",  "73.361"},
    {kTcCelsius, "J", "1 (-210 ≤ t < 0)",      "", "-180", "-7.396"},
    {kTcCelsius, "J", "2 (0 ≤ t ≤ 300)",       "", "270",  "14.670"},
    {kTcCelsius, "J", "3 (300 < t ≤ 900)",     "", "800",  "45.357"},
    {kTcCelsius, "J", "4 (900 < t ≤ 1200)",    "", "1170", "67.823"},
    {kTcCelsius, "T", "1 (-270 ≤ t < 0)",      "", "-240", "-6.073"},
    {kTcCelsius, "T", "2 (0 ≤ t ≤ 200)",       "", "180",  "8.237"},
    {kTcCelsius, "T", "3 (200 < t ≤ 400)",     "", "380",  "19.639"},
    // The entries of largest magnitude inside each row.
    {kTcCelsius, "S", "1 (t < 630.74)",        "low end",  "-50",  "-0.236"},
    {kTcCelsius, "S", "1 (t < 630.74)",        "high end", "630",  "5.544"},
    {kTcCelsius, "S", "2 (630.74 ≤ t < 1130)", "high end", "1129", "11.099"},
    {kTcCelsius, "S", "3 (1130 ≤ t < 1465)",   "high end", "1464", "15.142"},
    {kTcCelsius, "S", "4 (1465 ≤ t)",          "high end", "1799", "19.168"},
    {kTcCelsius, "R", "1 (t < 40)",            "low end",  "-50",  "-0.227"},
    {kTcCelsius, "R", "1 (t < 40)",            "high end", "39",   "0.226"},
    {kTcCelsius, "R", "2 (40 ≤ t < 650)",      "high end", "649",  "6.143"},
    {kTcCelsius, "R", "3 (650 ≤ t < 1100)",    "high end", "1099", "11.837"},
    {kTcCelsius, "R", "4 (1100 ≤ t < 1550)",   "high end", "1549", "18.137"},
    {kTcCelsius, "R", "5 (1550 ≤ t ≤ 1775.1)", "high end", "1775", "21.192"},
    {kTcCelsius, "B", "1 (50 < t < 200)",      "high end", "199",  "0.176"},
    {kTcCelsius, "B", "2 (200 ≤ t < 500)",     "high end", "499",  "1.236"},
    {kTcCelsius, "B", "3 (500 ≤ t < 1000)",    "high end", "999",  "4.824"},
    {kTcCelsius, "B", "4 (1000 ≤ t < 1400)",   "high end", "1399", "8.944"},
    {kTcCelsius, "B", "5 (1400 ≤ t ≤ 1820)",   "high end", "1819", "13.808"},
    {kTcCelsius, "K", "1 (-150 ≤ t < 30)",     "low end",  "-150", "-4.917"},
    {kTcCelsius, "K", "1 (-150 ≤ t < 30)",     "high end", "29",   "1.166"},
    {kTcCelsius, "K", "2 (30 ≤ t < 145)",      "high end", "144",  "5.894"},
    {kTcCelsius, "K", "3 (145 ≤ t < 710)",     "high end", "709",  "29.508"},
    {kTcCelsius, "K", "4 (710 ≤ t < 1170)",    "high end", "1169", "47.690"},
    {kTcCelsius, "K", "5 (1170 ≤ t ≤ 1372)",   "high end", "1372", "54.873"},
    {kTcCelsius, "N", "1 (-200 ≤ t < 100)",    "low end",  "-199", "-3.980"},
    {kTcCelsius, "N", "1 (-200 ≤ t < 100)",    "high end", "99",   "2.745"},
    {kTcCelsius, "N", "2 (100 ≤ t ≤ 700)",     "high end", "699",  "24.487"},
    {kTcCelsius, "N", "3 (700 < t ≤ 1372)",    "high end", "1372", "50.084"},
    {kTcCelsius, "E", "1 (-270 ≤ t < 0)",      "low end",  "-269", "-9.831"},
    {kTcCelsius, "E", "2 (0 ≤ t ≤ 300)",       "high end", "299",  "20.958"},
    {kTcCelsius, "E", "3 (300 < t ≤ 600)",     "high end", "599",  "45.012"},
    {kTcCelsius, "E", "4 (600 < t ≤ 1000)",    "high end", "999",  "76.298"},
    {kTcCelsius, "J", "1 (-210 ≤ t < 0)",      "low end",  "-209", "-8.076"},
    {kTcCelsius, "J", "2 (0 ≤ t ≤ 300)",       "high end", "299",  "16.271"},
    {kTcCelsius, "J", "3 (300 < t ≤ 900)",     "high end", "899",  "51.810"},
    {kTcCelsius, "J", "4 (900 < t ≤ 1200)",    "high end", "1199", "69.495"},
    {kTcCelsius, "T", "1 (-270 ≤ t < 0)",      "low end",  "-269", "-6.255"},
    {kTcCelsius, "T", "2 (0 ≤ t ≤ 200)",       "high end", "199",  "9.234"},
    {kTcCelsius, "T", "3 (200 < t ≤ 400)",     "high end", "399",  "20.810"},
    // Bounds no other table pins.
    {kTcCelsius, "S", "4 (1465 ≤ t)",        "seam", "1465", "15.154"},
    {kTcCelsius, "B", "2 (200 ≤ t < 500)",   "seam", "200",  "0.177"},  // near a cut: exact and double agree
    {kTcCelsius, "B", "5 (1400 ≤ t ≤ 1820)", "seam", "1400", "8.956"},  // near a cut: exact and double agree
    {kTcCelsius, "N", "2 (100 ≤ t ≤ 700)",   "seam", "100",  "2.774"},  // near a cut: exact and double agree
    {kTcCelsius, "N", "2 (100 ≤ t ≤ 700)",   "seam", "700",  "24.526"},  // near a cut: exact and double agree
    {kTcCelsius, "E", "3 (300 < t ≤ 600)",   "seam", "600",  "45.093"},  // row 4 would show 45.092; near a cut: exact and double agree
    {kTcCelsius, "T", "2 (0 ≤ t ≤ 200)",     "seam", "200",  "9.288"},  // row 3 would show 9.287; near a cut: exact and double agree
    // Thermocouple EMF box into the temperature box. 42 rows.
    {kTcEmf, "S", "1 (-0.236 ≤ E ≤ 0)",      "", "-0.21", "-43.70"},
    {kTcEmf, "S", "2 (0 < E ≤ 0.645)",       "", "0.55",  "86.89"},
    {kTcEmf, "S", "3 (0.645 < E ≤ 1.44)",    "", "1.35",  "189.41"},
    {kTcEmf, "S", "4 (1.44 < E ≤ 2.323)",    "", "2.2",   "286.50"},
    {kTcEmf, "S", "5 (2.323 < E ≤ 5.648)",   "", "5.3",   "606.31"},
    {kTcEmf, "S", "6 (5.648 < E ≤ 8.225)",   "", "7.9",   "850.71"},
    {kTcEmf, "S", "7 (8.225 < E ≤ 12.55)",   "", "12.1",  "1212.64"},
    {kTcEmf, "S", "8 (12.55 < E ≤ 16.116)",  "", "15.7",  "1510.51"},
    {kTcEmf, "S", "9 (16.116 < E ≤ 19.168)", "", "18.8",  "1768.87"},
    {kTcEmf, "R", "1 (-0.227 ≤ E < 0.054)",  "", "-0.19", "-40.59"},
    {kTcEmf, "R", "2 (0.054 ≤ E < 1.558)",   "", "1.4",   "191.90"},
    {kTcEmf, "R", "3 (1.558 ≤ E < 3.512)",   "", "3.3",   "389.55"},
    {kTcEmf, "R", "4 (3.512 ≤ E < 5.697)",   "", "5.4",   "583.84"},
    {kTcEmf, "R", "5 (5.697 ≤ E < 8.073)",   "", "7.8",   "787.82"},
    {kTcEmf, "R", "6 (8.073 ≤ E < 10.638)",  "", "10.3",  "984.39"},
    {kTcEmf, "R", "7 (10.638 ≤ E < 14.77)",  "", "14.3",  "1276.61"},
    {kTcEmf, "R", "8 (14.77 ≤ E < 18.988)",  "", "18.5",  "1574.91"},
    {kTcEmf, "R", "9 (18.988 ≤ E ≤ 21.192)", "", "20.9",  "1751.83"},
    {kTcEmf, "B", "1 (0.001 ≤ E < 0.431)",   "", "0.38",  "282.78"},
    {kTcEmf, "B", "2 (0.431 ≤ E < 1.792)",   "", "1.6",   "566.14"},
    {kTcEmf, "B", "3 (1.792 ≤ E < 3.597)",   "", "3.4",   "831.60"},
    {kTcEmf, "B", "4 (3.597 ≤ E < 8.397)",   "", "7.9",   "1304.67"},
    {kTcEmf, "B", "5 (8.397 ≤ E ≤ 13.82)",   "", "13",    "1748.78"},
    {kTcEmf, "K", "1 (-4.917 ≤ E ≤ 0)",      "", "-4.4",  "-129.79"},
    {kTcEmf, "K", "2 (0 < E ≤ 14.292)",      "", "12",    "295.39"},
    {kTcEmf, "K", "3 (14.292 < E ≤ 39.31)",  "", "36",    "866.96"},
    {kTcEmf, "K", "4 (39.31 < E ≤ 54.873)",  "", "53",    "1317.26"},
    {kTcEmf, "N", "1 (-3.99 ≤ E ≤ 2.774)",   "", "-3",    "-130.60"},
    {kTcEmf, "N", "2 (2.774 < E ≤ 24.527)",  "", "22",    "634.90"},
    {kTcEmf, "N", "3 (24.527 < E ≤ 39.31)",  "", "37",    "1019.28"},
    {kTcEmf, "N", "4 (39.31 < E ≤ 50.084)",  "", "49",    "1341.38"},
    {kTcEmf, "E", "1 (-9.835 ≤ E ≤ 0)",      "", "-8.5",  "-188.01"},
    {kTcEmf, "E", "2 (0 < E ≤ 21.036)",      "", "18",    "260.52"},
    {kTcEmf, "E", "3 (21.036 < E ≤ 45.093)", "", "42",    "561.70"},
    {kTcEmf, "E", "4 (45.093 < E ≤ 76.373)", "", "73",    "955.23"},
    {kTcEmf, "J", "1 (-8.095 ≤ E ≤ 0)",      "", "-7",    "-167.50"},
    {kTcEmf, "J", "2 (0 < E ≤ 16.327)",      "", "14",    "257.87"},
    {kTcEmf, "J", "3 (16.327 < E ≤ 51.877)", "", "48",    "841.23"},
    {kTcEmf, "J", "4 (51.877 < E ≤ 69.553)", "", "67",    "1155.67"},
    {kTcEmf, "T", "1 (-6.258 ≤ E ≤ 0)",      "", "-5.5",  "-194.02"},
    {kTcEmf, "T", "2 (0 < E ≤ 9.288)",       "", "8",     "175.33"},
    {kTcEmf, "T", "3 (9.288 < E ≤ 20.872)",  "", "19",    "369.51"},
    // The entries of largest magnitude inside each row.
    {kTcEmf, "S", "1 (-0.236 ≤ E ≤ 0)",      "low end",  "-0.235", "-49.76"},
    {kTcEmf, "S", "2 (0 < E ≤ 0.645)",       "high end", "0.645",  "100.01"},
    {kTcEmf, "S", "3 (0.645 < E ≤ 1.44)",    "high end", "1.44",   "199.98"},
    {kTcEmf, "S", "4 (1.44 < E ≤ 2.323)",    "high end", "2.323",  "299.98"},
    {kTcEmf, "S", "7 (8.225 < E ≤ 12.55)",   "high end", "12.55",  "1249.86"},
    {kTcEmf, "S", "9 (16.116 < E ≤ 19.168)", "high end", "19.168", "1798.97"},
    {kTcEmf, "R", "1 (-0.227 ≤ E < 0.054)",  "high end", "0.053",  "10.16"},
    {kTcEmf, "R", "2 (0.054 ≤ E < 1.558)",   "high end", "1.557",  "209.88"},
    {kTcEmf, "R", "3 (1.558 ≤ E < 3.512)",   "high end", "3.511",  "409.90"},
    {kTcEmf, "R", "4 (3.512 ≤ E < 5.697)",   "high end", "5.696",  "609.91"},
    {kTcEmf, "R", "5 (5.697 ≤ E < 8.073)",   "high end", "8.072",  "809.91"},
    {kTcEmf, "R", "6 (8.073 ≤ E < 10.638)",  "high end", "10.637", "1009.92"},
    {kTcEmf, "R", "7 (10.638 ≤ E < 14.77)",  "high end", "14.769", "1309.92"},
    {kTcEmf, "R", "8 (14.77 ≤ E < 18.988)",  "high end", "18.987", "1609.92"},
    {kTcEmf, "R", "9 (18.988 ≤ E ≤ 21.192)", "high end", "21.191", "1774.91"},
    {kTcEmf, "B", "1 (0.001 ≤ E < 0.431)",   "high end", "0.43",   "299.67"},
    {kTcEmf, "B", "2 (0.431 ≤ E < 1.792)",   "high end", "1.791",  "599.82"},
    {kTcEmf, "B", "3 (1.792 ≤ E < 3.597)",   "high end", "3.596",  "856.11"},
    {kTcEmf, "B", "4 (3.597 ≤ E < 8.397)",   "high end", "8.396",  "1349.90"},
    {kTcEmf, "B", "5 (8.397 ≤ E ≤ 13.82)",   "high end", "13.82",  "1819.99"},
    {kTcEmf, "K", "1 (-4.917 ≤ E ≤ 0)",      "low end",  "-4.916", "-149.96"},
    {kTcEmf, "K", "2 (0 < E ≤ 14.292)",      "high end", "14.291", "349.97"},
    {kTcEmf, "K", "3 (14.292 < E ≤ 39.31)",  "high end", "39.31",  "950.53"},
    {kTcEmf, "K", "4 (39.31 < E ≤ 54.873)",  "high end", "54.873", "1372.05"},
    {kTcEmf, "N", "1 (-3.99 ≤ E ≤ 2.774)",   "low end",  "-3.989", "-199.91"},
    {kTcEmf, "N", "1 (-3.99 ≤ E ≤ 2.774)",   "high end", "2.773",  "99.96"},
    {kTcEmf, "N", "2 (2.774 < E ≤ 24.527)",  "high end", "24.526", "699.97"},
    {kTcEmf, "N", "3 (24.527 < E ≤ 39.31)",  "high end", "39.31",  "1079.48"},
    {kTcEmf, "N", "4 (39.31 < E ≤ 50.084)",  "high end", "50.084", "1371.89"},
    {kTcEmf, "E", "1 (-9.835 ≤ E ≤ 0)",      "low end",  "-9.834", "-269.77"},
    {kTcEmf, "E", "2 (0 < E ≤ 21.036)",      "high end", "21.035", "299.98"},
    {kTcEmf, "E", "3 (21.036 < E ≤ 45.093)", "high end", "45.092", "599.98"},
    {kTcEmf, "E", "4 (45.093 < E ≤ 76.373)", "high end", "76.372", "999.98"},
    {kTcEmf, "J", "1 (-8.095 ≤ E ≤ 0)",      "low end",  "-8.094", "-209.96"},
    {kTcEmf, "J", "2 (0 < E ≤ 16.327)",      "high end", "16.326", "299.98"},
    {kTcEmf, "J", "3 (16.327 < E ≤ 51.877)", "high end", "51.876", "899.98"},
    {kTcEmf, "J", "4 (51.877 < E ≤ 69.553)", "high end", "69.552", "1199.98"},
    {kTcEmf, "T", "1 (-6.258 ≤ E ≤ 0)",      "low end",  "-6.257", "-269.73"},
    {kTcEmf, "T", "2 (0 < E ≤ 9.288)",       "high end", "9.287",  "199.98"},
    {kTcEmf, "T", "3 (9.288 < E ≤ 20.872)",  "high end", "20.871", "399.98"},
    // Bounds no other table pins.
    {kTcEmf, "S", "5 (2.323 < E ≤ 5.648)",   "seam",      "5.648",  "640.58"},  // row 6 would show 640.05
    {kTcEmf, "S", "6 (5.648 < E ≤ 8.225)",   "seam",      "8.225",  "880.02"},  // row 7 would show 879.98
    {kTcEmf, "S", "8 (12.55 < E ≤ 16.116)",  "seam",      "16.116", "1545.55"},  // row 9 would show 1545.04
    {kTcEmf, "R", "1 (-0.227 ≤ E < 0.054)",  "range end", "-0.227", "-50.14"},
    {kTcEmf, "R", "4 (3.512 ≤ E < 5.697)",   "seam",      "3.512",  "409.99"},  // near a cut: exact and double agree
    {kTcEmf, "R", "5 (5.697 ≤ E < 8.073)",   "seam",      "5.697",  "609.99"},  // near a cut: exact and double agree
    {kTcEmf, "R", "7 (10.638 ≤ E < 14.77)",  "seam",      "10.638", "1009.99"},  // row 6 would show 1010.00; near a cut: exact and double agree
    {kTcEmf, "R", "8 (14.77 ≤ E < 18.988)",  "seam",      "14.77",  "1309.99"},  // near a cut: exact and double agree
    {kTcEmf, "R", "9 (18.988 ≤ E ≤ 21.192)", "seam",      "18.988", "1609.99"},  // near a cut: exact and double agree
    {kTcEmf, "B", "3 (1.792 ≤ E < 3.597)",   "seam",      "1.792",  "599.99"},  // near a cut: exact and double agree
    {kTcEmf, "N", "2 (2.774 < E ≤ 24.527)",  "seam",      "24.527", "700.00"},  // near a cut: exact and double agree
    {kTcEmf, "J", "1 (-8.095 ≤ E ≤ 0)",      "seam",      "0",      "0.00"},  // near a cut: exact and double agree
    {kTcEmf, "J", "2 (0 < E ≤ 16.327)",      "seam",      "16.327", "300.00"},  // near a cut: exact and double agree
    {kTcEmf, "J", "3 (16.327 < E ≤ 51.877)", "seam",      "51.877", "900.00"},  // near a cut: exact and double agree
    {kTcEmf, "T", "2 (0 < E ≤ 9.288)",       "seam",      "9.288",  "200.00"},  // near a cut: exact and double agree
    // RTD temperature box into the resistance box. 25 rows.
    {kRtdCelsius, "Pt10",   "1 (-200 ≤ t ≤ 0)",   "", "-180", "2.537"},
    {kRtdCelsius, "Pt10",   "2 (0 < t < 300)",    "", "270",  "20.134"},
    {kRtdCelsius, "Pt10",   "3 (300 ≤ t < 650)",  "", "610",  "31.691"},
    {kRtdCelsius, "Pt10",   "4 (650 ≤ t ≤ 850)",  "", "830",  "38.461"},
    {kRtdCelsius, "Pt100",  "1 (-200 ≤ t < 0)",   "", "-180", "27.089"},
    {kRtdCelsius, "Pt100",  "2 (0 ≤ t ≤ 300)",    "", "270",  "201.314"},
    {kRtdCelsius, "Pt100",  "3 (300 < t ≤ 500)",  "", "480",  "274.294"},
    {kRtdCelsius, "Pt100",  "4 (500 < t ≤ 660)",  "", "640",  "326.477"},
    {kRtdCelsius, "Pt1000", "1 (-200 ≤ t < 0)",   "", "-180", "270.897"},
    {kRtdCelsius, "Pt1000", "2 (0 ≤ t ≤ 150)",    "", "130",  "1498.335"},
    {kRtdCelsius, "Pt1000", "3 (150 ≤ t ≤ 760)",  "", "650",  "3296.368"},
    {kRtdCelsius, "Cu10",   "1 (-50 ≤ t ≤ 0)",    "", "-45",  "8.065"},
    {kRtdCelsius, "Cu10",   "2 (0 < t ≤ 150)",    "", "130",  "15.566"},
    {kRtdCelsius, "Cu50",   "1 (-50 ≤ t ≤ 150)",  "", "130",  "77.836"},
    {kRtdCelsius, "Cu100",  "1 (-50 ≤ t ≤ 150)",  "", "130",  "155.663"},
    {kRtdCelsius, "BA1",    "1 (-200 ≤ t ≤ 100)", "", "-170", "13.913"},
    {kRtdCelsius, "BA1",    "2 (100 ≤ t ≤ 650)",  "", "550",  "138.266"},
    {kRtdCelsius, "BA2",    "1 (-200 ≤ t ≤ 0)",   "", "-180", "25.978"},
    {kRtdCelsius, "BA2",    "2 (0 ≤ t ≤ 650)",    "", "550",  "300.578"},
    {kRtdCelsius, "G53",    "1 (-50 ≤ t ≤ 50)",   "", "40",   "62.079"},
    {kRtdCelsius, "G53",    "2 (50 ≤ t ≤ 150)",   "", "140",  "84.781"},
    {kRtdCelsius, "Pt500",  "1 (-200 ≤ t ≤ 0)",   "", "-180", "135.448"},
    {kRtdCelsius, "Pt500",  "2 (0 < t ≤ 850)",    "", "750",  "1803.190"},
    {kRtdCelsius, "Pt800",  "1 (-200 ≤ t ≤ 0)",   "", "-180", "216.717"},
    {kRtdCelsius, "Pt800",  "2 (0 < t ≤ 850)",    "", "760",  "2909.395"},
    // The entries of largest magnitude inside each row.
    {kRtdCelsius, "Pt10",   "1 (-200 ≤ t ≤ 0)",   "low end",  "-199.99", "1.000"},
    {kRtdCelsius, "Pt10",   "2 (0 < t < 300)",    "high end", "299.99",  "21.209"},
    {kRtdCelsius, "Pt10",   "3 (300 ≤ t < 650)",  "high end", "649.99",  "32.963"},
    {kRtdCelsius, "Pt10",   "4 (650 ≤ t ≤ 850)",  "high end", "850",     "39.048"},
    {kRtdCelsius, "Pt100",  "1 (-200 ≤ t < 0)",   "low end",  "-199.99", "18.525"},
    {kRtdCelsius, "Pt100",  "2 (0 ≤ t ≤ 300)",    "high end", "299.99",  "212.046"},
    {kRtdCelsius, "Pt100",  "3 (300 < t ≤ 500)",  "high end", "499.99",  "280.977"},
    {kRtdCelsius, "Pt100",  "4 (500 < t ≤ 660)",  "high end", "660",     "332.791"},
    {kRtdCelsius, "Pt1000", "1 (-200 ≤ t < 0)",   "low end",  "-199.99", "185.243"},
    {kRtdCelsius, "Pt1000", "2 (0 ≤ t ≤ 150)",    "high end", "149.99",  "1573.240"},
    {kRtdCelsius, "Pt1000", "3 (150 ≤ t ≤ 760)",  "high end", "760",     "3636.666"},
    {kRtdCelsius, "Cu10",   "1 (-50 ≤ t ≤ 0)",    "low end",  "-49.99",  "7.849"},
    {kRtdCelsius, "Cu10",   "2 (0 < t ≤ 150)",    "high end", "149.99",  "16.426"},
    {kRtdCelsius, "Cu50",   "1 (-50 ≤ t ≤ 150)",  "low end",  "-49.99",  "39.244"},
    {kRtdCelsius, "Cu50",   "1 (-50 ≤ t ≤ 150)",  "high end", "150",     "82.141"},
    {kRtdCelsius, "Cu100",  "1 (-50 ≤ t ≤ 150)",  "low end",  "-49.99",  "78.488"},
    {kRtdCelsius, "Cu100",  "1 (-50 ≤ t ≤ 150)",  "high end", "150",     "164.263"},
    {kRtdCelsius, "BA1",    "1 (-200 ≤ t ≤ 100)", "low end",  "-199.99", "7.951"},
    {kRtdCelsius, "BA1",    "1 (-200 ≤ t ≤ 100)", "high end", "99.99",   "63.984"},
    {kRtdCelsius, "BA1",    "2 (100 ≤ t ≤ 650)",  "high end", "649.99",  "153.292"},
    {kRtdCelsius, "BA2",    "1 (-200 ≤ t ≤ 0)",   "low end",  "-199.99", "17.284"},
    {kRtdCelsius, "BA2",    "2 (0 ≤ t ≤ 650)",    "high end", "650",     "333.247"},
    {kRtdCelsius, "G53",    "1 (-50 ≤ t ≤ 50)",   "low end",  "-49.99",  "41.598"},
    {kRtdCelsius, "G53",    "1 (-50 ≤ t ≤ 50)",   "high end", "49.99",   "64.343"},
    {kRtdCelsius, "G53",    "2 (50 ≤ t ≤ 150)",   "high end", "149.99",  "87.060"},
    {kRtdCelsius, "Pt500",  "1 (-200 ≤ t ≤ 0)",   "low end",  "-199.99", "92.621"},
    {kRtdCelsius, "Pt500",  "2 (0 < t ≤ 850)",    "high end", "850",     "1952.405"},
    {kRtdCelsius, "Pt800",  "1 (-200 ≤ t ≤ 0)",   "low end",  "-199.99", "148.194"},
    {kRtdCelsius, "Pt800",  "2 (0 < t ≤ 850)",    "high end", "849.99",  "3123.825"},
    // Bounds no other table pins.
    {kRtdCelsius, "Pt1000", "1 (-200 ≤ t < 0)",  "range end", "-200", "185.200"},  // near a cut: exact and double agree
    {kRtdCelsius, "Pt1000", "2 (0 ≤ t ≤ 150)",   "seam",      "0",    "1000.000"},  // near a cut: exact and double agree
    {kRtdCelsius, "Cu10",   "1 (-50 ≤ t ≤ 0)",   "range end", "-50",  "7.848"},  // near a cut: exact and double agree
    {kRtdCelsius, "Cu10",   "2 (0 < t ≤ 150)",   "range end", "150",  "16.427"},  // near a cut: exact and double agree
    {kRtdCelsius, "Cu50",   "1 (-50 ≤ t ≤ 150)", "range end", "-50",  "39.241"},  // near a cut: exact and double agree
    {kRtdCelsius, "Cu100",  "1 (-50 ≤ t ≤ 150)", "range end", "-50",  "78.483"},  // near a cut: exact and double agree
    {kRtdCelsius, "BA2",    "1 (-200 ≤ t ≤ 0)",  "range end", "-200", "17.280"},  // near a cut: exact and double agree
    {kRtdCelsius, "G53",    "1 (-50 ≤ t ≤ 50)",  "range end", "-50",  "41.596"},  // near a cut: exact and double agree
    {kRtdCelsius, "G53",    "2 (50 ≤ t ≤ 150)",  "range end", "150",  "87.062"},  // near a cut: exact and double agree
    {kRtdCelsius, "Pt500",  "1 (-200 ≤ t ≤ 0)",  "range end", "-200", "92.600"},  // near a cut: exact and double agree
    {kRtdCelsius, "Pt500",  "1 (-200 ≤ t ≤ 0)",  "seam",      "0",    "500.000"},  // near a cut: exact and double agree
    {kRtdCelsius, "Pt800",  "1 (-200 ≤ t ≤ 0)",  "range end", "-200", "148.160"},  // near a cut: exact and double agree
    {kRtdCelsius, "Pt800",  "1 (-200 ≤ t ≤ 0)",  "seam",      "0",    "800.000"},  // near a cut: exact and double agree
    // RTD resistance box into the temperature box. 21 rows.
    {kRtdOhms, "Pt10",   "1 (0 < R ≤ 10)",              "", "9",    "-25.470"},
    {kRtdOhms, "Pt10",   "2 (10 < R ≤ 39.048)",         "", "36",   "745.090"},
    {kRtdOhms, "Pt100",  "1 (18.52 ≤ R < 100)",         "", "90",   "-25.490"},
    {kRtdOhms, "Pt100",  "2 (100 ≤ R ≤ 332.791)",       "", "300",  "557.390"},
    {kRtdOhms, "Pt1000", "1 (185.2 ≤ R < 1000)",        "", "900",  "-25.480"},
    {kRtdOhms, "Pt1000", "2 (1000 ≤ R ≤ 3636.666)",     "", "3300", "650.180"},
    {kRtdOhms, "Cu10",   "1 (7.848 ≤ R ≤ 16.427)",      "", "15.5", "128.440"},
    {kRtdOhms, "Cu50",   "1 (39.242 ≤ R ≤ 116.427)",    "", "105",  "254.720"},
    {kRtdOhms, "Cu100",  "1 (78.484 ≤ R ≤ 164.27)",     "", "155",  "128.450"},
    {kRtdOhms, "BA1",    "1 (7.949 ≤ R ≤ 63.986)",      "", "55",   "49.480"},
    {kRtdOhms, "BA1",    "2 (63.986 ≤ R ≤ 153.294)",    "", "140",  "561.350"},
    {kRtdOhms, "BA2",    "1 (17.28 ≤ R ≤ 100)",         "", "90",   "-25.100"},
    {kRtdOhms, "BA2",    "2 (100 ≤ R ≤ 333.247)",       "", "300",  "548.290"},
    {kRtdOhms, "G53",    "1 (41.596 ≤ R ≤ 64.346)",     "", "62",   "39.640"},
    {kRtdOhms, "G53",    "2 (64.346 < R ≤ 87.063)",     "", "84",   "136.570"},
    {kRtdOhms, "Pt500",  "1 (92.6 ≤ R ≤ 500)",          "", "450",  "-25.480"},
    {kRtdOhms, "Pt500",  "2 (500 < R < 1568.54)",       "", "1400", "497.090"},
    {kRtdOhms, "Pt500",  "3 (1568.54 ≤ R ≤ 1952.405)",  "", "1910", "821.190"},
    {kRtdOhms, "Pt800",  "1 (148.16 ≤ R < 800)",        "", "700",  "-31.820"},
    {kRtdOhms, "Pt800",  "2 (800 ≤ R ≤ 2509.664)",      "", "2300", "519.680"},
    {kRtdOhms, "Pt800",  "3 (2509.664 < R ≤ 3123.849)", "", "3050", "818.650"},
    // The entries of largest magnitude inside each row.
    {kRtdOhms, "Pt10",   "1 (0 < R ≤ 10)",              "high end", "9.999",    "-0.030"},
    {kRtdOhms, "Pt10",   "2 (10 < R ≤ 39.048)",         "high end", "39.048",   "844.960"},
    {kRtdOhms, "Pt100",  "1 (18.52 ≤ R < 100)",         "high end", "99.999",   "-0.010"},
    {kRtdOhms, "Pt100",  "2 (100 ≤ R ≤ 332.791)",       "high end", "332.791",  "659.150"},
    {kRtdOhms, "Pt1000", "1 (185.2 ≤ R < 1000)",        "high end", "999.999",  "-0.010"},
    {kRtdOhms, "Pt1000", "2 (1000 ≤ R ≤ 3636.666)",     "high end", "3636.666", "757.840"},
    {kRtdOhms, "Cu10",   "1 (7.848 ≤ R ≤ 16.427)",      "high end", "16.426",   "149.970"},
    {kRtdOhms, "Cu50",   "1 (39.242 ≤ R ≤ 116.427)",    "high end", "116.427",  "305.650"},
    {kRtdOhms, "Cu100",  "1 (78.484 ≤ R ≤ 164.27)",     "high end", "164.27",   "150.020"},
    {kRtdOhms, "BA1",    "1 (7.949 ≤ R ≤ 63.986)",      "high end", "63.985",   "99.200"},
    {kRtdOhms, "BA1",    "2 (63.986 ≤ R ≤ 153.294)",    "high end", "153.293",  "649.990"},
    {kRtdOhms, "BA2",    "1 (17.28 ≤ R ≤ 100)",         "high end", "99.999",   "-0.010"},
    {kRtdOhms, "BA2",    "2 (100 ≤ R ≤ 333.247)",       "high end", "333.247",  "649.920"},
    {kRtdOhms, "G53",    "1 (41.596 ≤ R ≤ 64.346)",     "high end", "64.345",   "49.990"},
    {kRtdOhms, "G53",    "2 (64.346 < R ≤ 87.063)",     "high end", "87.062",   "149.990"},
    {kRtdOhms, "Pt500",  "1 (92.6 ≤ R ≤ 500)",          "high end", "499.999",  "-0.010"},
    {kRtdOhms, "Pt500",  "2 (500 < R < 1568.54)",       "high end", "1568.539", "599.990"},
    {kRtdOhms, "Pt500",  "3 (1568.54 ≤ R ≤ 1952.405)",  "high end", "1952.405", "850.000"},
    {kRtdOhms, "Pt800",  "1 (148.16 ≤ R < 800)",        "high end", "799.999",  "-0.010"},
    {kRtdOhms, "Pt800",  "2 (800 ≤ R ≤ 2509.664)",      "high end", "2509.663", "599.990"},
    {kRtdOhms, "Pt800",  "3 (2509.664 < R ≤ 3123.849)", "high end", "3123.848", "849.990"},
    // Bounds no other table pins.
    {kRtdOhms, "Pt1000", "1 (185.2 ≤ R < 1000)",     "gap end", "185.2",  "-200.010"},  // near a cut: exact and double agree
    {kRtdOhms, "Cu10",   "1 (7.848 ≤ R ≤ 16.427)",   "gap end", "7.848",  "-50.000"},  // near a cut: exact and double agree
    {kRtdOhms, "Cu50",   "1 (39.242 ≤ R ≤ 116.427)", "gap end", "39.242", "-50.010"},  // near a cut: exact and double agree
    {kRtdOhms, "Cu100",  "1 (78.484 ≤ R ≤ 164.27)",  "gap end", "78.484", "-50.000"},  // near a cut: exact and double agree
    {kRtdOhms, "BA2",    "1 (17.28 ≤ R ≤ 100)",      "gap end", "17.28",  "-200.000"},  // near a cut: exact and double agree
    {kRtdOhms, "G53",    "1 (41.596 ≤ R ≤ 64.346)",  "gap end", "41.596", "-50.000"},  // near a cut: exact and double agree
    {kRtdOhms, "Pt500",  "1 (92.6 ≤ R ≤ 500)",       "gap end", "92.6",   "-200.010"},  // near a cut: exact and double agree
    {kRtdOhms, "Pt800",  "1 (148.16 ≤ R < 800)",     "gap end", "148.16", "-200.000"},  // near a cut: exact and double agree
    // Generated by tests/tools/segment_rows.py: end
};
// clang-format on

class SegmentRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(SegmentRow, PartnerBoxShows) {
    const RowCase& c = GetParam();
    EXPECT_EQ(PartnerShows(c.box, c.type, c.entry), c.shown) << CaseName(c);
}

INSTANTIATE_TEST_SUITE_P(Rows, SegmentRow, ::testing::ValuesIn(kCases), ParamName);

// Each case names the row its entry falls in, and every row of every table has an entry inside.
template <typename Sensor, typename RowsOf>
void ExpectEveryRowPinned(Box box, std::span<const Sensor> types, RowsOf rows_of,
                          std::string_view (*name_of)(Sensor)) {
    for (Sensor type : types) {
        const auto rows = rows_of(type);
        std::vector<int> inside(rows.size(), 0);
        for (const RowCase& c : kCases) {
            if (c.box != box || name_of(type) != c.type) continue;
            const std::size_t number = static_cast<std::size_t>(std::stoi(c.row));
            ASSERT_TRUE(number >= 1 && number <= rows.size()) << CaseName(c);
            const std::optional<double> x = TextToDouble(c.entry);
            ASSERT_TRUE(x.has_value()) << CaseName(c);
            EXPECT_TRUE(Holds(rows[number - 1], *x)) << CaseName(c) << ": not in that row";
            if (*c.what == '\0') ++inside[number - 1];
        }
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_GT(inside[i], 0) << DirectionOf(box) << " " << name_of(type) << " row " << i + 1
                                    << " has no entry inside";
    }
}

TEST(SegmentRow, EveryRowHasAnEntryInside) {
    const std::span<const TcType> tc = kTcTypes;
    const std::span<const RtdType> rtd = kRtdTypes;
    ExpectEveryRowPinned(
        kTcCelsius, tc, [](TcType type) { return TablesOf(type).forward; }, TcName);
    ExpectEveryRowPinned(
        kTcEmf, tc, [](TcType type) { return TablesOf(type).reverse; }, TcName);
    ExpectEveryRowPinned(
        kRtdCelsius, rtd, [](RtdType type) { return TablesOf(type).forward; }, RtdName);
    ExpectEveryRowPinned(
        kRtdOhms, rtd, [](RtdType type) { return TablesOf(type).reverse; }, RtdName);
}

}  // namespace
}  // namespace fendu::test
