#include "sensor_values.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "fendu/sensor.h"
#include "sensor_file.h"

namespace fendu::table {
namespace {

int UsualPlaces(Direction direction) { return direction == Direction::kForward ? 3 : 2; }

std::optional<FixedPoint> OwnValue(const Table& table, Direction direction, FixedPoint entry) {
    if (!table.own) return std::nullopt;
    const int places = table.places > 0 ? table.places : UsualPlaces(direction);
    const std::optional<std::int64_t> units = direction == Direction::kForward
                                                  ? OwnSignal(*table.own, entry, places)
                                                  : OwnCelsius(*table.own, entry, places);
    return units ? std::optional<FixedPoint>(FixedPoint{*units, places}) : std::nullopt;
}

// The validity range in words: "0 .. 419.527 ℃".
std::string RangeText(const OwnSensor& sensor) {
    return ExactDecimal(sensor.lowest, false) + " .. " + ExactDecimal(sensor.highest, false) + " ℃";
}

// A text of the file fit for a CSV field: no comma, no quote.
std::string Plain(std::string text) {
    for (char& c : text)
        if (c == ',' || c == '"') c = ' ';
    return text;
}

}  // namespace

Refusal SetSensor(const Arguments& args, const Say& say, Files* files, Table& table) {
    const std::string quoted = Filled("--sensor '{}'", {*args.sensor});
    const std::optional<std::string> text =
        files != nullptr ? files->Read(*args.sensor) : std::nullopt;
    if (!text) return say("{}: the file cannot be read", "{}：无法读取该文件", {quoted});
    auto read = ReadSensorFile(*text);
    if (const auto* error = std::get_if<SensorFileError>(&read))
        return say("{}: {}", "{}：{}", {quoted, SensorFileErrorText(*error, say.language)});
    auto own = std::make_shared<const OwnSensor>(std::move(std::get<OwnSensor>(read)));
    table.sensor = own->nominal.value_or(Sensor{RtdType::Pt100});
    table.functions = Functions::kStandard;
    table.own = std::move(own);
    if (args.tolerance && !table.own->nominal)
        return say(
            "{}: the sensor has no nominal type, so no tolerance class; leave out "
            "--tolerance",
            "{}：该传感器没有标称类型，也就没有允差等级；请去掉 --tolerance", {quoted});
    const bool forward = !args.reverse;
    const int usual = UsualPlaces(forward ? Direction::kForward : Direction::kReverse);
    table.places = usual;
    if (args.places) {
        const ParsedDecimal d = ParseDecimal(*args.places);
        const std::string out_unit = forward ? std::string(OwnUnit(*table.own)) : "℃";
        if (d.problem || d.value.places != 0 || d.value.units < usual || d.value.units > usual + 1)
            return say("--places '{}' is not allowed; give {} or {} for {}",
                       "--places '{0}' 不可用；{3} 请给出 {1} 或 {2}",
                       {*args.places, std::to_string(usual), std::to_string(usual + 1), out_unit});
        table.places = static_cast<int>(d.value.units);
    }
    return {};
}

Refusal SetOwnValueEntry(const Arguments& args, const Say& say, Table& table) {
    const bool forward = table.direction == Direction::kForward;
    const int finest = forward ? kFinestCelsius : kFinestSignal;
    const std::string unit(forward ? std::string_view("℃") : OwnUnit(*table.own));
    const std::string quoted = Filled("--at '{}'", {*args.at});
    if (!table.tolerance.empty())
        return say("{}: --at with --sensor gives the sensor's own value; leave out --tolerance",
                   "{}：--at 与 --sensor 只给出该传感器自身的值；请去掉 --tolerance", {quoted});
    const ParsedDecimal d = ParseDecimal(*args.at);
    const std::string finest_text = Filled("{} {}", {EntryText(1, finest), unit});
    if (d.problem == DecimalProblem::kNotADecimal)
        return say("{} is not a number; give a number of {} to {}",
                   "{0} 不是数字；请给出精确到 {2} 的数", {quoted, unit, finest_text});
    if (d.problem || !UnitsAt(d.value, finest))
        return say("{} has more places than the sensor's entries take; the finest is {}",
                   "{} 的小数位过多；最细为 {}", {quoted, finest_text});
    if (!OwnValue(table, table.direction, d.value)) {
        const std::string range = RangeText(*table.own);
        return forward ? say("{} lies outside the sensor's validity range {}",
                             "{} 超出该传感器的有效范围 {}", {quoted, range})
                       : say("{}: the sensor reads no {} {} within its validity range {}",
                             "{0}：该传感器在其有效范围 {3} 内没有 {1} {2} 的读数",
                             {quoted, *args.at, unit, range});
    }
    table.exact_entry = d.value;
    return {};
}

std::optional<FixedPoint> OwnCellValue(const Table& table, std::int64_t n) {
    return OwnValue(table, table.direction, FixedPoint{n, table.decimals});
}

std::optional<FixedPoint> OwnExactValue(const Table& table) {
    if (!table.exact_entry) return std::nullopt;
    return OwnValue(table, table.direction, *table.exact_entry);
}

Span OwnSpan(const Table& table, Direction direction, int decimals) {
    if (!table.own) return {1, 0};
    const OwnSensor& own = *table.own;
    const bool forward = direction == Direction::kForward;
    const double scale = std::pow(10.0, decimals);
    const auto has = [&](std::int64_t n) {
        return OwnValue(table, direction, FixedPoint{n, decimals}).has_value();
    };
    double low = own.lowest;
    double high = own.highest;
    if (!forward) {
        const std::optional<double> a = Signal(own, own.lowest);
        const std::optional<double> b = Signal(own, own.highest);
        if (!a || !b) return {1, 0};
        low = std::fmin(*a, *b);
        high = std::fmax(*a, *b);
    }
    Span span{static_cast<std::int64_t>(std::llround(low * scale)),
              static_cast<std::int64_t>(std::llround(high * scale))};
    // The guess is a step off at most: settle each end on the last point with a value.
    for (int i = 0; i < 4 && !has(span.first) && span.first < span.last; ++i) ++span.first;
    while (has(span.first - 1)) --span.first;
    for (int i = 0; i < 4 && !has(span.last) && span.last > span.first; ++i) --span.last;
    while (has(span.last + 1)) ++span.last;
    if (!has(span.first)) return {1, 0};
    return span;
}

double OwnSlope(const Table& table, double celsius) {
    return table.own ? Slope(*table.own, celsius).value_or(0.0) : 0.0;
}

std::string TypeName(const Table& table) {
    if (table.own && !table.own->nominal) return table.own->kind == OwnKind::kSprt ? "SPRT" : "Pt";
    return std::string(SensorName(table.sensor));
}

std::string OwnFunctionsText(const Table& table, Language language) {
    if (!table.own) return {};
    const Certificate& c = table.own->certificate;
    const bool zh = language == Language::kChinese;
    std::string text = zh ? "传感器" : "sensor";
    if (!c.serial.empty()) text += " " + (zh ? c.serial : Plain(c.serial));
    if (!c.number.empty()) {
        text += zh ? "，证书 " + c.number : "; certificate " + Plain(c.number);
        if (!c.date.empty()) text += zh ? "（" + c.date + "）" : " of " + Plain(c.date);
    }
    return text;
}

}  // namespace fendu::table
