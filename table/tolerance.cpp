#include "tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fendu/number_text.h"
#include "values.h"

namespace fendu::table {
namespace {

constexpr std::string_view kThermocoupleStandard = "IEC 60584-1:2013";
constexpr std::string_view kPlatinumStandard = "IEC 60751:2008";

// One class of one or more types, as the standard tabulates it, pieces ascending: one or two,
// the second left empty (from 0 to 0, which no type's range keeps) where there is one.
struct ToleranceRow {
    std::string_view types;  // blank-separated names
    std::string_view name;
    std::string_view standard;
    TolerancePiece pieces[2];
    std::string_view alias = {};  // another name the class is known by
};

// clang-format off
// {from, to, constant in thousandths of a degree, coefficient in ten-thousandths, origin}
constexpr ToleranceRow kRows[] = {
    // IEC 60584-1:2013, thermocouples, reference junction at 0 degrees.
    {"S R", "1", kThermocoupleStandard, {{0, 1100, 1000, 0}, {1100, 1600, 1000, 30, 1100}}},
    {"S R", "2", kThermocoupleStandard, {{0, 600, 1500, 0}, {600, 1600, 0, 25}}},
    {"B",   "2", kThermocoupleStandard, {{600, 1700, 0, 25}}},
    {"B",   "3", kThermocoupleStandard, {{600, 800, 4000, 0}, {800, 1700, 0, 50}}},
    {"K N", "1", kThermocoupleStandard, {{-40, 375, 1500, 0}, {375, 1000, 0, 40}}},
    {"K N", "2", kThermocoupleStandard, {{-40, 333, 2500, 0}, {333, 1200, 0, 75}}},
    {"K N", "3", kThermocoupleStandard, {{-200, -167, 0, 150}, {-167, 40, 2500, 0}}},
    {"E",   "1", kThermocoupleStandard, {{-40, 375, 1500, 0}, {375, 800, 0, 40}}},
    {"E",   "2", kThermocoupleStandard, {{-40, 333, 2500, 0}, {333, 900, 0, 75}}},
    {"E",   "3", kThermocoupleStandard, {{-200, -167, 0, 150}, {-167, 40, 2500, 0}}},
    {"J",   "1", kThermocoupleStandard, {{-40, 375, 1500, 0}, {375, 750, 0, 40}}},
    {"J",   "2", kThermocoupleStandard, {{-40, 333, 2500, 0}, {333, 750, 0, 75}}},
    {"T",   "1", kThermocoupleStandard, {{-40, 125, 500, 0}, {125, 350, 0, 40}}},
    {"T",   "2", kThermocoupleStandard, {{-40, 133, 1000, 0}, {133, 350, 0, 75}}},
    {"T",   "3", kThermocoupleStandard, {{-200, -67, 0, 150}, {-67, 40, 1000, 0}}},
    // IEC 60751:2008, platinum resistance thermometers: the classes of wire-wound resistors
    // (W 0.1 .. W 0.6, named AA .. C as before), then those of film resistors, whose
    // ranges are narrower. The film ranges as two WIKA operating instructions tabulate
    // them beside the wire-wound ones ("Resistance thermometers, thermocouples" 11208287.03
    // 06/2010, section 3.1, and TR10-B 3132465.01 07/2011, section 3.1). F 0.6 is left out:
    // no two sources at hand give its range.
    {"Pt10 Pt100 Pt500 Pt800 Pt1000", "AA", kPlatinumStandard, {{-50, 250, 100, 17}}, "W 0.1"},
    {"Pt10 Pt100 Pt500 Pt800 Pt1000", "A",  kPlatinumStandard, {{-100, 450, 150, 20}}, "W 0.15"},
    {"Pt10 Pt100 Pt500 Pt800 Pt1000", "B",  kPlatinumStandard, {{-196, 600, 300, 50}}, "W 0.3"},
    {"Pt10 Pt100 Pt500 Pt800 Pt1000", "C",  kPlatinumStandard, {{-196, 600, 600, 100}}, "W 0.6"},
    {"Pt10 Pt100 Pt500 Pt800 Pt1000", "F 0.1",  kPlatinumStandard, {{0, 150, 100, 17}}},
    {"Pt10 Pt100 Pt500 Pt800 Pt1000", "F 0.15", kPlatinumStandard, {{-30, 300, 150, 20}}},
    {"Pt10 Pt100 Pt500 Pt800 Pt1000", "F 0.3",  kPlatinumStandard, {{-50, 500, 300, 50}}},
};
// clang-format on

bool Lists(std::string_view names, std::string_view name) {
    while (!names.empty()) {
        const std::size_t blank = names.find(' ');
        if (names.substr(0, blank) == name) return true;
        if (blank == std::string_view::npos) break;
        names.remove_prefix(blank + 1);
    }
    return false;
}

// The whole degrees the type's table runs over.
struct Degrees {
    int lowest;
    int highest;
};

Degrees TypeDegrees(const Sensor& sensor) {
    const Span span = AcceptedSpan(sensor, Direction::kForward, 0);
    return {static_cast<int>(span.first), static_cast<int>(span.last)};
}

std::string PieceFormula(const TolerancePiece& piece) {
    const std::string constant = ToleranceText(std::int64_t{piece.constant_milli} * 100);
    const std::string coefficient = PlainDecimal(piece.coefficient_e4, 4);
    const std::string variable =
        piece.origin == 0 ? "|t|" : Filled("(t - {})", {std::to_string(piece.origin)});
    if (piece.coefficient_e4 == 0) return Filled("±{} ℃", {constant});
    if (piece.constant_milli == 0) return Filled("±{}·{}", {coefficient, variable});
    return Filled("±({} + {}·{})", {constant, coefficient, variable});
}

}  // namespace

std::vector<ToleranceClass> ToleranceClasses(const Sensor& sensor) {
    const Degrees degrees = TypeDegrees(sensor);
    std::vector<ToleranceClass> classes;
    for (const ToleranceRow& row : kRows) {
        if (!Lists(row.types, SensorName(sensor))) continue;
        ToleranceClass& c =
            classes.emplace_back(ToleranceClass{row.name, row.standard, {}, row.alias});
        for (TolerancePiece piece : row.pieces) {
            piece.from = std::max(piece.from, degrees.lowest);
            piece.to = std::min(piece.to, degrees.highest);
            if (piece.from < piece.to) c.pieces.push_back(piece);
        }
    }
    return classes;
}

// A class name without blanks, in capitals: "w 0.1" and "W0.1" alike.
std::string Folded(std::string_view name) {
    std::string folded;
    for (char c : name)
        if (c != ' ') folded += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return folded;
}

std::optional<ToleranceClass> FindToleranceClass(const Sensor& sensor, std::string_view name) {
    const std::string wanted = Folded(name);
    for (ToleranceClass& c : ToleranceClasses(sensor))
        if (wanted == Folded(c.name) || (!c.alias.empty() && wanted == Folded(c.alias))) return c;
    return std::nullopt;
}

std::optional<std::int64_t> ToleranceAt(const ToleranceClass& tolerance, std::int64_t tenths) {
    const std::optional<std::int64_t> e8 = ToleranceAtE8(tolerance, FixedPoint{tenths, 1});
    return e8 ? std::optional<std::int64_t>(*e8 / 1000) : std::nullopt;
}

std::optional<std::int64_t> ToleranceAtE8(const ToleranceClass& tolerance, FixedPoint celsius) {
    const std::optional<std::int64_t> e4 = UnitsAt(celsius, 4);
    if (!e4) return std::nullopt;
    constexpr std::int64_t kE4 = 10000;
    std::optional<std::int64_t> largest;
    for (const TolerancePiece& piece : tolerance.pieces) {
        if (*e4 < piece.from * kE4 || *e4 > piece.to * kE4) continue;
        const std::int64_t distance = std::llabs(*e4 - piece.origin * kE4);
        const std::int64_t e8 = std::int64_t{piece.constant_milli} * 100000 +
                                std::int64_t{piece.coefficient_e4} * distance;
        largest = std::max(largest.value_or(e8), e8);
    }
    return largest;
}

std::string ToleranceText(std::int64_t e5) { return ToleranceTextE8(e5 * 1000); }

std::string ToleranceTextE8(std::int64_t e8) {
    std::string text = EntryText(e8, 8);
    while (text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    return text;
}

std::int64_t ToleranceInSignalThousandths(const Sensor& sensor, Functions functions,
                                          std::int64_t tenths, std::int64_t e5) {
    return ToleranceInSignalUnits(sensor, functions, FixedPoint{tenths, 1}, e5 * 1000, 3);
}

std::int64_t ToleranceInSignalUnits(const Sensor& sensor, Functions functions, FixedPoint celsius,
                                    std::int64_t e8, int places) {
    // Each temperature is the double nearest its exact decimal: t = e4 / 10^4, t ± tol =
    // (e4 * 10^4 ± e8) / 10^8, every integer far below 2^53.
    const std::int64_t e4 = UnitsAt(celsius, 4).value_or(0);
    const double t = static_cast<double>(e4) / 10000.0;
    const double above = static_cast<double>(e4 * 10000 + e8) / 100000000.0;
    const double below = static_cast<double>(e4 * 10000 - e8) / 100000000.0;
    const double at = UncutValue(sensor, functions, t);
    const double larger = std::max(UncutValue(sensor, functions, above) - at,
                                   at - UncutValue(sensor, functions, below));
    if (functions == Functions::kStandard)
        return std::llround(larger * static_cast<double>(PowerOfTen(places)));
    const std::optional<std::int64_t> cut =
        CellUnits(FormatWithPattern(GeneralText(CutThousandths(larger)), Pattern::kThousandths), 3);
    return cut.value_or(0);
}

std::string ToleranceInSignal(const Sensor& sensor, Functions functions, std::int64_t tenths,
                              std::int64_t e5) {
    return EntryText(ToleranceInSignalThousandths(sensor, functions, tenths, e5), 3);
}

std::string ToleranceLine(const ToleranceClass& tolerance, Language language) {
    const bool zh = language == Language::kChinese;
    std::string line =
        Filled(zh ? "{} 级（{}）：" : "class {} ({}): ", {tolerance.name, tolerance.standard});
    bool first = true;
    for (const TolerancePiece& piece : tolerance.pieces) {
        if (!first) line += zh ? "，" : ", ";
        first = false;
        line += Filled(zh ? "{}（{} 至 {} ℃）" : "{} from {} to {} ℃",
                       {PieceFormula(piece), std::to_string(piece.from), std::to_string(piece.to)});
    }
    return line;
}

}  // namespace fendu::table
