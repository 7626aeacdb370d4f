#include "graduation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "fendu/boxes.h"
#include "model.h"
#include "render.h"
#include "sensor_values.h"
#include "tolerance.h"

namespace fendu::table {
namespace {

// A difference with its sign, "+0.048", "-0.016", "0.000".
std::string SignedText(std::int64_t n, int decimals) {
    return (n > 0 ? "+" : "") + EntryText(n, decimals);
}

// The booklet's value less the standard's, where both have one.
std::optional<std::int64_t> Difference(const Table& table, std::int64_t n) {
    const std::optional<std::int64_t> booklet =
        Value(table.sensor, Functions::kBooklet, table.direction, n, table.decimals,
              table.reference_junction);
    const std::optional<std::int64_t> standard =
        Value(table.sensor, Functions::kStandard, table.direction, n, table.decimals,
              table.reference_junction);
    if (!booklet || !standard) return std::nullopt;
    return *booklet - *standard;
}

}  // namespace

// The closing line of a comparison: the difference worth the most degrees, forward through the
// standard's slope there, with sign and where.
std::string WorstDifferenceLine(const Table& table) {
    const bool zh = table.language == Language::kChinese;
    const bool forward = table.direction == Direction::kForward;
    std::optional<std::int64_t> worst_at;
    double worst = 0.0;
    std::int64_t worst_difference = 0;
    for (std::int64_t n = table.from; n <= table.to; ++n) {
        const std::optional<std::int64_t> difference = Difference(table, n);
        if (!difference) continue;
        const double t = static_cast<double>(n) / static_cast<double>(PowerOfTen(table.decimals));
        const double degrees = forward ? static_cast<double>(*difference) / 1000.0 /
                                             Slope(table.sensor, Functions::kStandard, t)
                                       : static_cast<double>(*difference) / 100.0;
        if (!worst_at || std::fabs(degrees) > std::fabs(worst)) {
            worst_at = n;
            worst = degrees;
            worst_difference = *difference;
        }
    }
    if (!worst_at)
        return zh ? "没有两种函数都给出值的条目" : "no entry has a value from both functions";
    const std::string degrees = SignedText(std::llround(worst * 100.0), 2);
    const std::string at = EntryText(*worst_at, table.decimals);
    const std::string_view unit = EntryUnit(table.sensor, table.direction);
    if (!forward)
        return Filled(zh ? "最大差值：{} ℃（{} {}）" : "worst difference: {} ℃ at {} {}",
                      {degrees, at, unit});
    // Forward, the difference in the signal too.
    return Filled(zh ? "最大差值：{} ℃（{} {}，{} {}）" : "worst difference: {} ℃ at {} {} ({} {})",
                  {degrees, at, unit, SignedText(worst_difference, 3),
                   EntryUnit(table.sensor, Direction::kReverse)});
}

namespace {

// What the title adds on the functions: nothing for the booklet, the standard's edition, or
// what a comparison subtracts.
std::string FunctionsLine(const Table& table) {
    if (!table.compare && table.functions == Functions::kBooklet) return {};
    const std::string text = FunctionsText(table, table.language);
    return table.language == Language::kChinese && !table.compare ? "依据 " + text : text;
}

std::string Title(const Table& table) {
    const bool tc = IsThermocouple(table.sensor);
    const bool forward = table.direction == Direction::kForward;
    const std::string name = TypeName(table);
    const std::string junction = PlainText(JunctionOf(table)) + " " + std::string(kCelsius);
    const std::string functions = FunctionsLine(table);
    if (table.language == Language::kChinese) {
        std::string title = tc ? name + " 型热电偶分度表" : name + " 热电阻分度表";
        if (!forward) title += "（反查）";
        title += forward ? (tc ? "　热电势 mV" : "　电阻 Ω") : "　温度 " + std::string(kCelsius);
        if (tc) title += "　参考端温度 " + junction;
        if (!functions.empty()) title += "　" + functions;
        return title;
    }
    std::string title =
        tc ? "Type " + name + " thermocouple: " : name + " resistance thermometer: ";
    const std::string signal = tc ? "EMF in mV" : "resistance in Ω";
    const std::string celsius = "temperature in " + std::string(kCelsius);
    title += forward ? signal + " by " + celsius : celsius + " by " + signal;
    if (tc) title += ", reference junction " + junction;
    if (!functions.empty()) title += ", " + functions;
    return title;
}

}  // namespace

std::string FunctionsText(const Table& table, Language language) {
    if (table.own) return OwnFunctionsText(table, language);
    const std::string standard(FunctionsName(table.sensor, Functions::kStandard));
    const bool zh = language == Language::kChinese;
    if (table.compare) return (zh ? "分度手册减 " : "booklet minus ") + standard;
    if (table.functions == Functions::kStandard) return standard;
    return zh ? "分度手册" : std::string(FunctionsName(table.sensor, Functions::kBooklet));
}

std::vector<std::string> Heading(const Table& table) {
    std::vector<std::string> lines = {Title(table)};
    if (!table.tolerance.empty())
        if (const auto tolerance = FindToleranceClass(table.sensor, table.tolerance))
            lines.push_back(ToleranceLine(*tolerance, table.language));
    return lines;
}

std::optional<Sensor> FindSensor(std::string_view name) {
    return FindType(name, NameMatch::kIgnoringCase);
}

std::string ThermocoupleNames() {
    std::string names;
    for (TcType type : kTcTypes) names.append(names.empty() ? "" : " ").append(TypeData(type).name);
    return names;
}

std::string RtdNames() {
    std::string names;
    for (RtdType type : kRtdTypes)
        names.append(names.empty() ? "" : " ").append(TypeData(type).name);
    return names;
}

std::optional<FixedPoint> CellValue(const Table& table, std::int64_t n) {
    if (table.own) return OwnCellValue(table, n);
    const int places = table.direction == Direction::kForward ? 3 : 2;
    if (table.compare) {
        const std::optional<std::int64_t> difference = Difference(table, n);
        return difference ? std::optional<FixedPoint>(FixedPoint{*difference, places})
                          : std::nullopt;
    }
    if (table.functions == Functions::kStandard) {
        const std::optional<std::int64_t> value =
            table.fine_junction ? StandardValueAt(table.sensor, table.direction, n, table.decimals,
                                                  *table.fine_junction)
                                : Value(table.sensor, table.functions, table.direction, n,
                                        table.decimals, table.reference_junction);
        return value ? std::optional<FixedPoint>(FixedPoint{*value, places}) : std::nullopt;
    }
    // The booklet's cell is the window's text, at the places it writes (a resistance
    // thermometer's reverse box writes three).
    return CellNumber(ValueText(table.sensor, table.functions, table.direction, n, table.decimals,
                                table.reference_junction));
}

std::string Cell(const Table& table, std::int64_t n) {
    const std::optional<FixedPoint> value = CellValue(table, n);
    return value ? NumberText(Number{*value, table.compare}) : std::string();
}

std::string Render(const Table& table, Format format) {
    const TableModel model = BuildModel(table);
    switch (format) {
        case Format::kCsv:
            return RenderCsv(model, table);
        case Format::kMarkdown:
            return RenderMarkdown(model);
        case Format::kJson:
            return RenderJson(model, 0, GridRowCount(model));
        case Format::kText:
            break;
    }
    return RenderText(model, table);
}

}  // namespace fendu::table
