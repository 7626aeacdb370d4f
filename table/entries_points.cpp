// The steps of the command line that read points by temperature: --check's and --sheet's (see
// entries.h), with the standard to 0.0001 ℃ and readings to 0.000001 mV or Ω.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entries.h"
#include "entries_shared.h"
#include "fendu/fixed_point.h"
#include "tolerance.h"

namespace fendu::table {
using namespace entry;  // NOLINT: the helpers of entries_shared.h
namespace {

// A worksheet's --step: any positive multiple of the finest step by temperature.
Refusal SetSheetStep(const Arguments& args, const Say& say, const Table& table,
                     std::int64_t& step) {
    if (!args.step) return {};
    const std::optional<std::int64_t> n = GridPoint(ParseDecimal(*args.step), table.decimals);
    if (!n || *n <= 0) {
        const std::string unit = EntryText(1, table.decimals) + " ℃";
        return say("--step '" + std::string(*args.step) + "' is not allowed for a worksheet of " +
                       std::string(SensorName(table.sensor)) + "; give a positive multiple of " +
                       unit,
                   "--step '" + std::string(*args.step) + "' 不能用于 " +
                       std::string(SensorName(table.sensor)) + " 的校准记录表；请给出 " + unit +
                       " 的正整数倍");
    }
    step = *n;
    return {};
}

// A reading no sensor of the type can give: a resistance of 0 Ω or below, an EMF beyond every
// reading of the table against the junction.
Refusal ImpossibleReading(const Table& table, const std::string& quoted, FixedPoint reading,
                          const Say& say) {
    Refusal r;
    r.kind = Refusal::Kind::kImpossibleReading;
    r.option = "--check";
    r.input = Text(reading);
    r.sensor = SensorName(table.sensor);
    r.unit = EntryUnit(table.sensor, Direction::kReverse);
    if (!IsThermocouple(table.sensor)) {
        if (reading.units > 0) return {};
        r.message = say(quoted + ": no resistance thermometer reads " + r.input +
                            " Ω; give a reading above 0 Ω, as 100=138.51",
                        quoted + "：热电阻的读数不会是 " + r.input +
                            " Ω；请给出大于 0 Ω 的读数，如 100=138.51");
        return r;
    }
    const Span readings =
        ValueSpan(table.sensor, table.functions, Direction::kReverse, 3, table.reference_junction);
    const std::int64_t scale = PowerOfTen(reading.places - 3);
    if (reading.units >= readings.first * scale && reading.units <= readings.last * scale)
        return {};
    r.first = EntryText(readings.first, 3);
    r.last = EntryText(readings.last, 3);
    const std::string range = r.first + say(" to ", " 至 ") + r.last + " mV";
    r.message = say(quoted + ": the reading " + r.input + " mV lies beyond every reading of " +
                        r.sensor + "'s table; give a reading from " + range,
                    quoted + "：读数 " + r.input + " mV 超出 " + r.sensor +
                        " 分度表的读数范围；请给出 " + range + " 之间的读数");
    return r;
}

// The decimals of points by temperature: the grid's, or with the standard those of the finest
// point written (to 0.0001 ℃; a finer one is refused where it is read).
int PointDecimals(const Table& table, int grid, const std::vector<std::string_view>& temperatures) {
    int decimals = grid;
    if (table.functions != Functions::kStandard || table.compare) return decimals;
    for (const std::string_view text : temperatures)
        decimals = std::max(decimals, std::min(PlacesOf(ParseDecimal(text)), kFinestCelsius));
    return decimals;
}

// A point by temperature at the table's decimals: with the standard, one with more places than
// it takes refused as such; with the booklet, one between two grid points naming --standard.
Bound PointBound(std::string_view option, std::string_view text, const Table& table,
                 const Span& span, const Say& say) {
    const bool standard = table.functions == Functions::kStandard && !table.compare;
    if (standard && PlacesOf(ParseDecimal(text)) > kFinestCelsius)
        return {0, TooManyPlaces(std::string(option) + " '" + std::string(text) + "'", option, text,
                                 kFinestCelsius, kCelsius, say)};
    Bound bound =
        CheckBound(option, text, table.sensor, Direction::kForward, table.decimals, span, say);
    bound.error = WithStandardHint(std::move(bound.error), table, Direction::kForward, say);
    return bound;
}

}  // namespace

Refusal SetChecks(const Arguments& args, const Say& say, Table& table,
                  std::vector<CheckPoint>& checks) {
    std::vector<std::string_view> temperatures;
    for (const std::string_view text : args.checks)
        temperatures.push_back(text.substr(0, text.find('=')));
    table.decimals =
        PointDecimals(table, FinestDecimals(table.sensor, Direction::kForward), temperatures);
    if (Refusal problem = SetPlaces(args, say, table, Direction::kForward); !problem.empty())
        return problem;
    const Span span =
        TableSpan(table, Direction::kForward, table.decimals, table.reference_junction);
    const std::optional<ToleranceClass> tolerance =
        FindToleranceClass(table.sensor, table.tolerance);
    const std::string unit(EntryUnit(table.sensor, Direction::kReverse));
    const bool standard = table.functions == Functions::kStandard && !table.compare;
    const int finest_reading = standard ? kFinestSignal : 3;
    for (const std::string_view text : args.checks) {
        const std::size_t equals = text.find('=');
        const std::string quoted = "--check '" + std::string(text) + "'";
        if (equals == std::string_view::npos)
            return say(quoted + " is not T=READING; give the temperature, '=' and the reading in " +
                           unit + ", as 100=138.51",
                       quoted + " 不是 T=READING；请给出温度、'=' 和以 " + unit +
                           " 为单位的读数，如 100=138.51");
        const std::string_view degrees = text.substr(0, equals);
        const std::string_view reading = text.substr(equals + 1);
        const std::string how =
            say("; give the temperature, '=' and the reading in " + unit + ", as 100=138.51",
                "；请给出温度、'=' 和以 " + unit + " 为单位的读数，如 100=138.51");
        if (degrees.empty())
            return say(quoted + ": the temperature before '=' is empty",
                       quoted + "：'=' 前的温度是空的") +
                   how;
        if (reading.empty())
            return say(quoted + ": the reading after '=' is empty",
                       quoted + "：'=' 后的读数是空的") +
                   how;
        const Bound bound = PointBound("--check", degrees, table, span, say);
        if (!bound.error.empty()) return bound.error;
        if (!tolerance || !NominalAt(table, *tolerance, bound.point))
            return NotInClass("--check", text, table, say, degrees);
        const ParsedDecimal parsed = ParseDecimal(reading);
        const std::string read_quoted =
            quoted + say(": the reading '", "：读数 '") + std::string(reading) + "'";
        if (standard && parsed.problem != DecimalProblem::kNotADecimal &&
            PlacesOf(parsed) > kFinestSignal)
            return TooManyPlaces(read_quoted, "--check", reading, kFinestSignal, unit, say);
        const int places = std::max(3, PlacesOf(parsed));
        const std::optional<std::int64_t> units =
            GridPoint(parsed, std::min(places, finest_reading));
        if (!units) {
            const std::string finest = EntryText(1, finest_reading);
            Refusal refusal(say(quoted + ": the reading '" + std::string(reading) +
                                    "' is not a number of " + unit + " to " + finest + " at most",
                                quoted + "：读数 '" + std::string(reading) + "' 不是精确到 " +
                                    finest + " " + unit + " 以内的数"));
            refusal.kind = Refusal::Kind::kReadingNotExact;
            refusal.option = "--check";
            refusal.input = reading;
            refusal.unit = unit;
            refusal.step = finest + " " + unit;
            if (!parsed.problem && HasStandard(table.sensor) && !standard)
                refusal.message += say("; --standard takes readings to 0.000001 " + unit,
                                       "；--standard 可取到 0.000001 " + unit);
            return refusal;
        }
        const FixedPoint read{*units, std::min(places, finest_reading)};
        if (const Refusal impossible = ImpossibleReading(table, quoted, read, say);
            !impossible.empty())
            return impossible;
        checks.push_back({bound.point, read});
    }
    return {};
}

Refusal SetSheetPoints(const Arguments& args, const Say& say, Table& table,
                       std::vector<std::int64_t>& points) {
    const int finest = FinestDecimals(table.sensor, Direction::kForward);
    std::vector<std::string_view> temperatures;
    for (std::string_view list = args.points.value_or(""); !list.empty();) {
        const std::size_t comma = list.find(',');
        temperatures.push_back(list.substr(0, comma));
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    }
    table.decimals = PointDecimals(table, finest, temperatures);
    const Span span =
        TableSpan(table, Direction::kForward, table.decimals, table.reference_junction);
    if (args.points) {
        std::string_view list = *args.points;
        for (std::size_t item = 1;; ++item) {
            const std::size_t comma = list.find(',');
            if (list.substr(0, comma).empty()) {
                const std::string quoted = "--points '" + std::string(*args.points) + "'";
                const std::string n = std::to_string(item);
                return say(quoted + ": point " + n +
                               " is empty; give temperatures in ℃ with a comma between, as "
                               "0,100,200",
                           quoted + "：第 " + n +
                               " 个点是空的；请给出以逗号分隔的温度（℃），如 0,100,200");
            }
            const Bound bound = PointBound("--points", list.substr(0, comma), table, span, say);
            if (!bound.error.empty()) return bound.error;
            points.push_back(bound.point);
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
        return {};
    }
    std::int64_t step = 0;
    if (Refusal problem = SetSheetStep(args, say, table, step); !problem.empty()) return problem;
    // --from and --to in whole degrees, as for a table.
    const std::int64_t scale = PowerOfTen(finest);
    const Span whole{CeilDiv(span.first, scale), -CeilDiv(-span.last, scale)};
    Span bounds;
    if (Refusal problem = ReadFromTo(args, say, table, Direction::kForward, 0, whole, bounds);
        !problem.empty())
        return problem;
    for (std::int64_t t = bounds.first * scale; t <= bounds.last * scale; t += step)
        points.push_back(t);
    return {};
}

}  // namespace fendu::table
