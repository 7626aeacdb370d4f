#include "entries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "entries_shared.h"
#include "fendu/fixed_point.h"
#include "sensor_values.h"
#include "tolerance.h"

namespace fendu::table {
namespace entry {

// The grid point a decimal is at that many decimals: none when it is no number, or lies between
// two.
std::optional<std::int64_t> GridPoint(const ParsedDecimal& d, int decimals) {
    return d.problem ? std::nullopt : UnitsAt(d.value, decimals);
}

// The step 10^-decimals a decimal spells ("1", "0.1", "0.010"); none for any other value.
std::optional<int> StepDecimals(const ParsedDecimal& d) {
    if (d.problem || d.value.units != 1) return std::nullopt;
    return d.value.places;
}

// "1, 0.1 and 0.01" from the allowed decimals ("1、0.1 和 0.01").
std::string Steps(int finest, const Say& say) {
    std::string steps;
    for (int d = 0; d <= finest; ++d)
        steps += (d == 0        ? ""
                  : d == finest ? say(" and ", " 和 ")
                                : say(", ", "、")) +
                 EntryText(1, d);
    return steps;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return a / b + (a % b != 0 && (a > 0) == (b > 0) ? 1 : 0);
}

Refusal FromAboveTo(std::int64_t from, std::int64_t to, int decimals, const Say& say) {
    const std::string f = EntryText(from, decimals);
    const std::string t = EntryText(to, decimals);
    return say("--from " + f + " is above --to " + t + "; give --from at or below --to",
               "--from " + f + " 高于 --to " + t + "；--from 不能高于 --to");
}

int FinestEntry(Direction direction) {
    return direction == Direction::kForward ? kFinestCelsius : kFinestSignal;
}

// An entry with more places than the standard takes: "the finest is 0.0001 ℃".
Refusal TooManyPlaces(std::string quoted, std::string_view option, std::string_view input,
                      int finest, std::string_view unit, const Say& say) {
    const std::string step = EntryText(1, finest) + " " + std::string(unit);
    Refusal r(say(quoted + " has more places than the standard takes; the finest is " + step,
                  quoted + " 的小数位多于标准所取；最细为 " + step));
    r.kind = Refusal::Kind::kTooManyPlaces;
    r.option = option;
    r.input = input;
    r.unit = unit;
    r.step = step;
    return r;
}

// The places an entry is written with, trailing zeros aside; more than any finest when it has
// too many to read.
int PlacesOf(const ParsedDecimal& d) {
    if (d.problem == DecimalProblem::kTooManyPlaces) return 99;
    return d.problem ? 0 : d.value.places;
}

// A booklet's refusal of an entry between two grid points, where the type has standard
// functions: the one line also names --standard as the way to more places.
Refusal WithStandardHint(Refusal refusal, const Table& table, Direction direction, const Say& say) {
    if (refusal.kind != Refusal::Kind::kOffStep || table.functions != Functions::kBooklet ||
        !HasStandard(table.sensor))
        return refusal;
    const std::string finest = EntryText(1, FinestEntry(direction)) + " " +
                               std::string(EntryUnit(table.sensor, direction));
    refusal.message += say("; the window takes no more places, --standard takes " + finest,
                           "；窗口不取更多小数位，--standard 可取到 " + finest);
    return refusal;
}

Bound CheckBound(std::string_view option, std::string_view text, const Sensor& sensor,
                 Direction direction, int decimals, const Span& span, const Say& say,
                 Between between, int finest) {
    const std::string unit(EntryUnit(sensor, direction));
    const std::string name(SensorName(sensor));
    const bool whole_degrees = direction == Direction::kForward && decimals == 0;
    const std::string step = EntryText(1, decimals) + " " + unit;
    const std::string first = EntryText(span.first, decimals);
    const std::string last = EntryText(span.last, decimals);
    const std::string allowed =
        whole_degrees
            ? say("give whole degrees from " + first + " to " + last + " " + unit,
                  "请给出 " + first + " 至 " + last + " " + unit + " 之间的整数度")
            : say("give a multiple of " + step + " from " + first + " to " + last + " " + unit,
                  "请给出 " + first + " 至 " + last + " " + unit + " 之间 " + step + " 的整数倍");
    const std::string quoted = std::string(option) + " '" + std::string(text) + "'";
    const auto refusal = [&](Refusal::Kind kind, std::string message) {
        Refusal r(std::move(message));
        r.kind = kind;
        r.option = option;
        r.input = text;
        r.first = first;
        r.last = last;
        r.unit = unit;
        r.step = step;
        return Bound{0, std::move(r)};
    };
    const ParsedDecimal d = ParseDecimal(text);
    if (d.problem == DecimalProblem::kNotADecimal)
        return refusal(Refusal::Kind::kNotANumber,
                       say(quoted + " is not a number; ", quoted + " 不是数字；") + allowed);
    const std::string outside = say(quoted + " is outside the range of " + name + "; ",
                                    quoted + " 超出 " + name + " 的范围；") +
                                allowed;
    if (d.problem == DecimalProblem::kTooLarge)
        return refusal(Refusal::Kind::kOutsideRange, outside);
    std::optional<std::int64_t> n = GridPoint(d, decimals);
    if (!n && between != Between::kRefused) {
        const std::optional<std::int64_t> fine = GridPoint(d, finest);
        if (!fine) return {0, TooManyPlaces(quoted, option, text, finest, unit, say)};
        const std::int64_t scale = PowerOfTen(finest - decimals);
        n = between == Between::kUp ? CeilDiv(*fine, scale) : -CeilDiv(-*fine, scale);
    }
    if (!n) {
        const std::string what =
            whole_degrees
                ? say("is not a whole number of degrees; ", "不是整数度；")
                : say("is not a multiple of " + step + "; ", "不是 " + step + " 的整数倍；");
        return refusal(Refusal::Kind::kOffStep, quoted + " " + what + allowed);
    }
    if (*n < span.first || *n > span.last) return refusal(Refusal::Kind::kOutsideRange, outside);
    return {*n, {}};
}

// A whole number of --width or --page-length within lowest .. highest (or 0 where zero_allowed).
std::optional<int> WholeNumber(std::string_view text, int lowest, int highest, bool zero_allowed) {
    const ParsedDecimal d = ParseDecimal(text);
    if (d.problem || d.value.places > 0 || d.value.units < 0 || d.value.units > highest)
        return std::nullopt;
    const auto n = static_cast<int>(d.value.units);
    if ((n == 0 && zero_allowed) || (n >= lowest && n <= highest)) return n;
    return std::nullopt;
}

constexpr int kNarrowest = 60;
constexpr int kWidest = 1000;
constexpr int kShortestPage = 12;
constexpr int kLongestPage = 100000;

// Each step below reads its options into the invocation and returns the one-line problem, or an
// empty text when there is none.

// Options that do not go together (the rules of options.cpp): --at prints one value, --check a
// verdict, --sheet a worksheet, and none of them shapes a table.
// --width and --page-length, which shape the text format only.
// The grid points that have a value, from both families of functions when comparing them.
Span TableSpan(const Table& table, Direction direction, int decimals,
               std::int64_t reference_junction) {
    if (table.own) return OwnSpan(table, direction, decimals);
    if (!table.compare)
        return ValueSpan(table.sensor, table.functions, direction, decimals, reference_junction);
    const Span booklet =
        ValueSpan(table.sensor, Functions::kBooklet, direction, decimals, reference_junction);
    const Span standard =
        ValueSpan(table.sensor, Functions::kStandard, direction, decimals, reference_junction);
    return {std::max(booklet.first, standard.first), std::min(booklet.last, standard.last)};
}

// --standard and --compare: a type that has standard functions here.
// The reference junction: hundredths of a degree where the functions give an EMF, thermocouples
// only.
// The tolerance class: forward tables of a type a class covers.
// --from and --to as grid points at that many decimals within the span, its ends by default.
Refusal ReadFromTo(const Arguments& args, const Say& say, const Table& table, Direction direction,
                   int decimals, const Span& span, Span& bounds) {
    bounds = span;
    // With the standard a finer --from is the first grid point at or above it, a finer --to the
    // last at or below it: the table stays on its step.
    const bool standard = table.functions == Functions::kStandard;
    for (auto [option, text, point, between] :
         {std::tuple("--from", args.from, &bounds.first, Between::kUp),
          std::tuple("--to", args.to, &bounds.last, Between::kDown)}) {
        if (!text) continue;
        const Bound bound =
            CheckBound(option, *text, table.sensor, direction, decimals, span, say,
                       standard ? between : Between::kRefused, FinestEntry(direction));
        if (!bound.error.empty()) return WithStandardHint(bound.error, table, direction, say);
        *point = bound.point;
    }
    if (bounds.first > bounds.last) return FromAboveTo(bounds.first, bounds.last, decimals, say);
    return {};
}

// An entry the functions give no value for: the range where they do.
Refusal NoValue(std::string_view option, std::string_view text, const Table& table,
                const Span& span, const Say& say) {
    const std::string unit(EntryUnit(table.sensor, table.direction));
    const std::string name(SensorName(table.sensor));
    const std::string range = EntryText(span.first, table.decimals) + say(" to ", " 至 ") +
                              EntryText(span.last, table.decimals) + " " + unit;
    const std::string quoted = std::string(option) + " '" + std::string(text) + "'";
    return say(quoted + ": the table gives " + name + " no value there; values exist from " + range,
               quoted + "：分度表在此处不给出 " + name + " 的值；有值的范围为 " + range);
}

// The class's range, "-100 to 450 ℃", for a point it does not cover.
Refusal NotInClass(std::string_view option, std::string_view text, const Table& table,
                   const Say& say, std::string_view point) {
    Refusal r;
    r.kind = Refusal::Kind::kOutsideClass;
    r.option = option;
    r.input = point.empty() ? text : point;
    r.sensor = SensorName(table.sensor);
    r.tolerance = table.tolerance;
    const std::optional<ToleranceClass> tolerance =
        FindToleranceClass(table.sensor, table.tolerance);
    if (tolerance && !tolerance->pieces.empty()) {
        r.first = std::to_string(tolerance->pieces.front().from);
        r.last = std::to_string(tolerance->pieces.back().to);
        r.unit = kCelsius;
    }
    const std::string range =
        r.first.empty() ? std::string() : r.first + say(" to ", " 至 ") + r.last + " ℃";
    const std::string quoted = std::string(option) + " '" + std::string(text) + "'";
    r.message = say(quoted + ": class " + table.tolerance + " of " + r.sensor + " covers " + range,
                    quoted + "：" + r.sensor + " 的 " + table.tolerance + " 级只适用于 " + range);
    return r;
}

// --places: the answer's places, 3 or 4 for a signal, 2 or 3 for a temperature, the table's by
// default (3 and 2). `direction` is the entry's.
Refusal SetPlaces(const Arguments& args, const Say& say, Table& table, Direction direction) {
    const bool forward = direction == Direction::kForward;
    const int usual = forward ? 3 : 2;
    const int most = usual + 1;
    const std::string out_unit(
        EntryUnit(table.sensor, forward ? Direction::kReverse : Direction::kForward));
    table.places = usual;
    if (!args.places) return {};
    const std::optional<int> places = WholeNumber(*args.places, usual, most, false);
    if (!places)
        return say("--places '" + std::string(*args.places) + "' is not allowed; give " +
                       std::to_string(usual) + " or " + std::to_string(most) + " for " + out_unit,
                   "--places '" + std::string(*args.places) + "' 不可用；" + out_unit + " 请给出 " +
                       std::to_string(usual) + " 或 " + std::to_string(most));
    table.places = *places;
    return {};
}

// --at and --places with --standard: an entry off the table's grid, or more places asked, is
// answered exactly (table.exact_entry); an entry on the grid at the table's places is left to the
// table's cell.
Refusal SetExactEntry(const Arguments& args, const Say& say, Table& table, const Span& span) {
    const bool forward = table.direction == Direction::kForward;
    const int usual = forward ? 3 : 2;
    if (Refusal problem = SetPlaces(args, say, table, table.direction); !problem.empty())
        return problem;
    const ParsedDecimal d = ParseDecimal(*args.at);
    if (d.problem == DecimalProblem::kNotADecimal || d.problem == DecimalProblem::kTooLarge)
        return {};  // the table's own refusal
    const int finest = forward ? kFinestCelsius : kFinestSignal;
    const std::string unit(EntryUnit(table.sensor, table.direction));
    const std::string quoted = "--at '" + std::string(*args.at) + "'";
    const std::optional<std::int64_t> at_finest = GridPoint(d, finest);
    if (!at_finest) return TooManyPlaces(quoted, "--at", *args.at, finest, unit, say);
    if (GridPoint(d, table.decimals) && table.places == usual && !table.fine_junction) return {};
    const std::int64_t scale = PowerOfTen(finest - table.decimals);
    if (*at_finest < span.first * scale || *at_finest > span.last * scale) {
        // Beyond the grid points with a value: outside the range, or between the last one and
        // the range's end.
        const Bound bound = CheckBound("--at", *args.at, table.sensor, table.direction,
                                       table.decimals, span, say, Between::kUp, finest);
        return bound.error.empty() ? NoValue("--at", *args.at, table, span, say) : bound.error;
    }
    // A class's tolerance at the entry itself (tolerance.h); --tolerance goes by temperature only.
    if (!table.tolerance.empty()) {
        const std::optional<ToleranceClass> tolerance =
            FindToleranceClass(table.sensor, table.tolerance);
        if (!tolerance || !ToleranceAtE8(*tolerance, d.value))
            return NotInClass("--at", *args.at, table, say);
    }
    if (!ExactStandardValue(table.sensor, table.direction, d.value, JunctionOf(table),
                            table.places))
        return NoValue("--at", *args.at, table, span, say);
    table.exact_entry = d.value;
    return {};
}

// --from and --to, the span with values by default. Forward, they are whole degrees whatever the
// step; reverse, grid points.

}  // namespace entry

using namespace entry;  // NOLINT: the helpers of entries_shared.h

Refusal CheckCombinations(const Arguments& args, const Say& say) {
    if (Refusal left_out = FirstLeftOut(args, say.language == Language::kChinese);
        !left_out.empty())
        return left_out;
    if (!args.checks.empty() && !args.tolerance) {
        Refusal r(say("--check needs a class: give --tolerance CLASS",
                      "--check 需要允差等级：请给出 --tolerance CLASS"));
        r.kind = Refusal::Kind::kNeedsClass;
        r.option = "--check";
        return r;
    }
    if (args.sheet && !args.points && !args.step)
        return say("--sheet needs its points: give --points T,T,... or --step S",
                   "--sheet 需要校准点：请给出 --points T,T,... 或 --step S");
    if (!args.sheet && args.points)
        return say("--points goes with --sheet", "--points 只用于 --sheet");
    if (args.places && !args.sensor && ((!args.at && args.checks.empty()) || !args.standard))
        return say("--places goes with --standard and --at or --check, or with --sensor",
                   "--places 只用于 --standard 和 --at 或 --check，或 --sensor");
    return {};
}

Refusal SetFormat(const Arguments& args, const Say& say, Invocation& invocation) {
    if (!args.format) return {};
    if (*args.format == "text") {
        invocation.format = Format::kText;
    } else if (*args.format == "csv") {
        invocation.format = Format::kCsv;
    } else if (*args.format == "markdown") {
        invocation.format = Format::kMarkdown;
    } else {
        return say(
            "unknown format '" + std::string(*args.format) +
                "'; the formats are text, csv and markdown",
            "未知格式 '" + std::string(*args.format) + "'；可用的格式有 text、csv 和 markdown");
    }
    return {};
}

Refusal SetTextShape(const Arguments& args, const Say& say, Format format, Table& table) {
    for (auto [option, given] :
         {std::pair("--width", args.width), std::pair("--page-length", args.page_length)})
        if (given && format != Format::kText)
            return say(std::string(option) + " goes with the text format; leave it out for " +
                           std::string(*args.format),
                       std::string(option) + " 只用于 text 格式；" + std::string(*args.format) +
                           " 格式请去掉它");
    if (args.width) {
        const std::optional<int> width = WholeNumber(*args.width, kNarrowest, kWidest, false);
        const std::string range =
            std::to_string(kNarrowest) + say(" to ", " 至 ") + std::to_string(kWidest);
        if (!width)
            return say("--width '" + std::string(*args.width) +
                           "' is not allowed; give a whole number of columns from " + range,
                       "--width '" + std::string(*args.width) + "' 不可用；请给出 " + range +
                           " 之间的整数列数");
        table.width = *width;
    }
    if (args.page_length) {
        const std::optional<int> lines =
            WholeNumber(*args.page_length, kShortestPage, kLongestPage, true);
        const std::string range =
            std::to_string(kShortestPage) + say(" to ", " 至 ") + std::to_string(kLongestPage);
        if (!lines)
            return say("--page-length '" + std::string(*args.page_length) +
                           "' is not allowed; give 0 or a whole number of lines from " + range,
                       "--page-length '" + std::string(*args.page_length) +
                           "' 不可用；请给出 0 或 " + range + " 之间的整数行数");
        table.page_length = *lines;
    }
    return {};
}

Refusal SetFunctions(const Arguments& args, const Say& say, Table& table) {
    if (!args.standard && !args.compare) return {};
    if (!HasStandard(table.sensor)) {
        const std::string option = args.compare ? "--compare" : "--standard";
        Refusal r;
        r.kind = Refusal::Kind::kNoStandard;
        r.option = option;
        r.sensor = SensorName(table.sensor);
        r.reason = NoStandardReason(table.sensor, say.language);
        r.message = say(option + ": " + r.sensor + " has no standard function here: ",
                        option + "：" + r.sensor + " 在此没有标准函数：") +
                    r.reason;
        return r;
    }
    table.functions = Functions::kStandard;
    table.compare = args.compare;
    return {};
}

Refusal SetReferenceJunction(const Arguments& args, const Say& say, Table& table) {
    if (!args.reference_junction) return {};
    const std::string type_name(SensorName(table.sensor));
    const std::string quoted =
        "--reference-junction '" + std::string(*args.reference_junction) + "'";
    if (!IsThermocouple(table.sensor)) {
        const ParsedDecimal d = ParseDecimal(*args.reference_junction);
        if (d.problem || d.value.units != 0)
            return say(quoted + " is for thermocouples only; " + type_name +
                           " is a resistance thermometer",
                       quoted + " 只用于热电偶；" + type_name + " 是热电阻");
        return {};
    }
    const TcType type = std::get<TcType>(table.sensor);
    // Within the type's range first; then where the functions give an EMF (0 always does). When
    // comparing, the range is the standard's, which holds 0 also for B, whose booklet starts at 50
    // degrees: the EMF check then asks both families.
    const Span accepted = AcceptedSpan(table.sensor, Direction::kForward, 0);
    const Span range =
        table.functions == Functions::kStandard
            ? ValueSpan(table.sensor, Functions::kStandard, Direction::kForward, 2, 0)
            : Span{accepted.first * 100, accepted.last * 100};
    const ParsedDecimal given = ParseDecimal(*args.reference_junction);
    const bool standard = table.functions == Functions::kStandard && !table.compare;
    if (standard && PlacesOf(given) > 2) {
        // To 0.0001 ℃, every value computed exactly against it (graduation.h's fine_junction).
        if (PlacesOf(given) > kFinestCelsius)
            return TooManyPlaces(quoted, "--reference-junction", *args.reference_junction,
                                 kFinestCelsius, kCelsius, say);
        const Span fine{range.first * 100, range.last * 100};
        const Bound bound =
            CheckBound("--reference-junction", *args.reference_junction, table.sensor,
                       Direction::kForward, kFinestCelsius, fine, say);
        if (!bound.error.empty()) return bound.error;
        table.fine_junction = given.value;
        const std::int64_t e4 = bound.point;
        table.reference_junction = e4 >= 0 ? (e4 + 50) / 100 : -((-e4 + 50) / 100);
        return {};
    }
    const Bound bound = CheckBound("--reference-junction", *args.reference_junction, table.sensor,
                                   Direction::kForward, 2, range, say);
    if (!bound.error.empty()) return bound.error;
    const auto has_emf = [&](std::int64_t t) {
        return ReferenceEmf(type, table.functions, t).has_value() &&
               (!table.compare || ReferenceEmf(type, Functions::kBooklet, t).has_value());
    };
    if (!has_emf(bound.point)) {
        // Type B's booklet: no EMF below 50 degrees.
        std::int64_t shown = bound.point - bound.point % 100 + 100;
        while (shown < range.last && !has_emf(shown)) shown += 100;
        const std::string at = PlainDecimal(bound.point, 2) + " ℃";
        const std::string from = EntryText(shown, 2);
        const std::string to = EntryText(range.last, 2);
        return say(quoted + ": the table gives no EMF for " + type_name + " at " + at +
                       "; give 0 or a multiple of 0.01 ℃ from " + from + " to " + to + " ℃",
                   quoted + "：分度表在 " + at + " 不给出 " + type_name +
                       " 的热电势；请给出 0 或 " + from + " 至 " + to + " ℃ 之间 0.01 ℃ 的整数倍");
    }
    table.reference_junction = bound.point;
    return {};
}

Refusal SetTolerance(const Arguments& args, const Say& say, Table& table) {
    if (!args.tolerance) return {};
    const std::string type_name(SensorName(table.sensor));
    const std::vector<ToleranceClass> classes = ToleranceClasses(table.sensor);
    if (classes.empty())
        return say("no tolerance class covers " + type_name +
                       "; the classes are for S R B K N E J T and Pt10 Pt100 Pt500 "
                       "Pt800 Pt1000",
                   "没有适用于 " + type_name +
                       " 的允差等级；允差等级只用于 S R B K N E J T 和 Pt10 Pt100 "
                       "Pt500 Pt800 Pt1000");
    if (!FindToleranceClass(table.sensor, *args.tolerance)) {
        std::string names;
        for (std::size_t i = 0; i < classes.size(); ++i) {
            if (i > 0) names += i + 1 == classes.size() ? say(" and ", " 和 ") : say(", ", "、");
            names += classes[i].name;
        }
        return say(type_name + " has no class '" + std::string(*args.tolerance) +
                       "'; its classes are " + names,
                   type_name + " 没有允差等级 '" + std::string(*args.tolerance) +
                       "'；它的允差等级有 " + names);
    }
    if (args.reverse) {
        Refusal r(say("--tolerance goes with a table by temperature; leave out --reverse",
                      "--tolerance 只用于按温度的分度表；请去掉 --reverse"));
        r.kind = Refusal::Kind::kClassByTemperature;
        r.option = "--tolerance";
        r.input = *args.tolerance;
        return r;
    }
    table.tolerance = FindToleranceClass(table.sensor, *args.tolerance)->name;
    return {};
}

Refusal SetStep(const Arguments& args, const Say& say, Table& table) {
    if (!args.step) return {};
    const std::string type_name(SensorName(table.sensor));
    const int finest = FinestDecimals(table.sensor, table.direction);
    const std::optional<int> decimals = StepDecimals(ParseDecimal(*args.step));
    if (!decimals || *decimals > finest) {
        const std::string steps =
            Steps(finest, say) + " " + std::string(EntryUnit(table.sensor, table.direction));
        return say("--step '" + std::string(*args.step) + "' is not allowed for " + type_name +
                       (args.reverse ? " with --reverse" : "") + "; the steps are " + steps,
                   "--step '" + std::string(*args.step) + "' 不能用于 " + type_name +
                       (args.reverse ? " 的 --reverse" : "") + "；可用的步长有 " + steps);
    }
    table.decimals = *decimals;
    return {};
}

Refusal SetValueEntry(const Arguments& args, const Say& say, Table& table) {
    const int finest = FinestDecimals(table.sensor, table.direction);
    table.decimals = finest;
    const Span span = TableSpan(table, table.direction, finest, table.reference_junction);
    if (table.functions == Functions::kStandard && !table.compare) {
        Refusal problem = SetExactEntry(args, say, table, span);
        if (!problem.empty() || table.exact_entry) return problem;
    }
    const Bound bound =
        CheckBound("--at", *args.at, table.sensor, table.direction, finest, span, say);
    if (!bound.error.empty()) return WithStandardHint(bound.error, table, table.direction, say);
    table.from = table.to = bound.point;
    if (Cell(table, bound.point).empty()) return NoValue("--at", *args.at, table, span, say);
    if (!table.tolerance.empty()) {
        const std::optional<ToleranceClass> tolerance =
            FindToleranceClass(table.sensor, table.tolerance);
        if (!tolerance || !NominalAt(table, *tolerance, bound.point))
            return NotInClass("--at", *args.at, table, say);
    }
    return {};
}

Refusal SetBounds(const Arguments& args, const Say& say, Table& table) {
    const int bound_decimals = args.reverse ? table.decimals : 0;
    const Span span = TableSpan(table, table.direction, bound_decimals, table.reference_junction);
    Span bounds;
    if (Refusal problem =
            ReadFromTo(args, say, table, table.direction, bound_decimals, span, bounds);
        !problem.empty())
        return problem;
    const std::int64_t scale = PowerOfTen(table.decimals - bound_decimals);
    table.from = bounds.first * scale;
    table.to = bounds.last * scale;
    return {};
}

}  // namespace fendu::table
