#include "command_line.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>

namespace fendu::table {
namespace {

// A plain decimal from the command line, [+|-] digits [. digits], ASCII only: no exponent, no
// grouping, "." whatever the locale. Leading zeros of the integer part and trailing zeros of the
// fraction are dropped.
struct Decimal {
    bool negative = false;
    std::string integer;   // without leading zeros, empty for 0
    std::string fraction;  // without trailing zeros
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Decimal> ParseDecimal(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    const std::size_t integer_begin = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == integer_begin) return std::nullopt;
    d.integer = text.substr(integer_begin, i - integer_begin);
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction_begin = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == fraction_begin) return std::nullopt;
        d.fraction = text.substr(fraction_begin, i - fraction_begin);
    }
    if (i != text.size()) return std::nullopt;
    const std::size_t significant = d.integer.find_first_not_of('0');
    d.integer.erase(0, significant == std::string::npos ? d.integer.size() : significant);
    while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.pop_back();
    return d;
}

// More integer digits than this lie far outside every range; with the fraction the grid point
// still fits a 64-bit integer.
constexpr std::size_t kMostIntegerDigits = 15;

// The grid point a decimal is at that many decimals: none when it lies between two.
std::optional<std::int64_t> GridPoint(const Decimal& d, int decimals) {
    const auto places = static_cast<std::size_t>(decimals);
    if (d.fraction.size() > places) return std::nullopt;
    std::int64_t n = 0;
    for (char c : d.integer) n = n * 10 + (c - '0');
    for (std::size_t k = 0; k < places; ++k)
        n = n * 10 + (k < d.fraction.size() ? d.fraction[k] - '0' : 0);
    return d.negative ? -n : n;
}

// The step 10^-decimals a decimal spells ("1", "0.1", "0.010"); none for any other value.
std::optional<int> StepDecimals(const Decimal& d) {
    if (d.negative) return std::nullopt;
    if (d.integer == "1" && d.fraction.empty()) return 0;
    if (!d.integer.empty() || d.fraction.empty()) return std::nullopt;
    if (d.fraction.find_first_not_of('0') != d.fraction.size() - 1 || d.fraction.back() != '1')
        return std::nullopt;
    return static_cast<int>(d.fraction.size());
}

// "1, 0.1 and 0.01" from the allowed decimals.
std::string Steps(int finest) {
    std::string steps;
    for (int d = 0; d <= finest; ++d)
        steps += (d == 0 ? "" : d == finest ? " and " : ", ") + EntryText(1, d);
    return steps;
}

// The finest step a table of this type and direction takes, as decimals.
int FinestStep(const Sensor& sensor, Direction direction) {
    const bool tc = std::holds_alternative<TcType>(sensor);
    if (direction == Direction::kForward) return tc ? 0 : 1;
    return tc ? 3 : 2;
}

struct Option {
    std::string_view name;
    bool takes_value;
};

constexpr std::array<Option, 7> kOptions = {{{"--from", true},
                                             {"--to", true},
                                             {"--step", true},
                                             {"--format", true},
                                             {"--reverse", false},
                                             {"--help", false},
                                             {"--version", false}}};

constexpr std::string_view kOptionList =
    "--from, --to, --step, --format, --reverse, --help and --version";

Invocation Error(std::string message) {
    Invocation invocation;
    invocation.error = std::move(message);
    return invocation;
}

Invocation Just(Invocation::Action action) {
    Invocation invocation;
    invocation.action = action;
    return invocation;
}

// The raw arguments, before they are checked against the type.
struct Arguments {
    std::optional<std::string_view> type;
    std::optional<std::string_view> from, to, step, format;
    bool reverse = false;
};

std::optional<std::string_view>* Slot(Arguments& args, std::string_view name) {
    if (name == "--from") return &args.from;
    if (name == "--to") return &args.to;
    if (name == "--step") return &args.step;
    return &args.format;
}

// --from or --to as a grid point within the accepted span, or the one-line problem.
struct Bound {
    std::int64_t point = 0;
    std::string error;
};

Bound CheckBound(std::string_view option, std::string_view text, const Sensor& sensor,
                 Direction direction, int decimals, const Span& span) {
    const std::string_view unit = EntryUnit(sensor, direction);
    const std::string allowed =
        (direction == Direction::kForward
             ? std::string("whole degrees")
             : "a multiple of " + EntryText(1, decimals) + " " + std::string(unit)) +
        " from " + EntryText(span.first, decimals) + " to " + EntryText(span.last, decimals) + " " +
        std::string(unit);
    const std::string quoted = std::string(option) + " '" + std::string(text) + "'";
    const std::optional<Decimal> d = ParseDecimal(text);
    if (!d) return {0, quoted + " is not a number; give " + allowed};
    const std::string outside = quoted + " is outside the range of " +
                                std::string(SensorName(sensor)) + "; give " + allowed;
    if (d->integer.size() > kMostIntegerDigits) return {0, outside};
    const std::optional<std::int64_t> n = GridPoint(*d, decimals);
    if (!n) {
        const std::string what =
            direction == Direction::kForward
                ? "a whole number of degrees"
                : "a multiple of " + EntryText(1, decimals) + " " + std::string(unit);
        return {0, quoted + " is not " + what + "; give " + allowed};
    }
    if (*n < span.first || *n > span.last) return {0, outside};
    return {*n, {}};
}

}  // namespace

Invocation ParseCommandLine(std::span<const std::string_view> arguments) {
    Arguments args;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("-") || argument == "-") {
            if (args.type)
                return Error("unexpected argument '" + std::string(argument) + "' after the type " +
                             std::string(*args.type) + "; give one type");
            args.type = argument;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const Option* option = nullptr;
        for (const Option& candidate : kOptions)
            if (candidate.name == name) option = &candidate;
        if (option == nullptr)
            return Error("unknown option '" + std::string(argument) + "'; the options are " +
                         std::string(kOptionList));
        if (!option->takes_value) {
            if (equals != std::string_view::npos)
                return Error("option " + std::string(name) + " takes no value");
            if (name == "--help") return Just(Invocation::Action::kHelp);
            if (name == "--version") return Just(Invocation::Action::kVersion);
            if (args.reverse) return Error("option --reverse is given twice; give it once");
            args.reverse = true;
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return Error("option " + std::string(name) + " needs a value (see --help)");
        }
        std::optional<std::string_view>* slot = Slot(args, name);
        if (*slot) return Error("option " + std::string(name) + " is given twice; give it once");
        *slot = value;
    }

    const std::string types = "the types are " + ThermocoupleNames() + " " + RtdNames();
    if (!args.type) return Error("no type given; " + types);
    const std::optional<Sensor> sensor = FindSensor(*args.type);
    if (!sensor) return Error("unknown type '" + std::string(*args.type) + "'; " + types);

    Invocation invocation;
    invocation.action = Invocation::Action::kTable;
    if (args.format) {
        if (*args.format == "text") {
            invocation.format = Format::kText;
        } else if (*args.format == "csv") {
            invocation.format = Format::kCsv;
        } else if (*args.format == "markdown") {
            invocation.format = Format::kMarkdown;
        } else {
            return Error("unknown format '" + std::string(*args.format) +
                         "'; the formats are text, csv and markdown");
        }
    }

    Table& table = invocation.table;
    table.sensor = *sensor;
    table.direction = args.reverse ? Direction::kReverse : Direction::kForward;
    const int finest = FinestStep(table.sensor, table.direction);
    if (args.step) {
        const std::optional<Decimal> d = ParseDecimal(*args.step);
        const std::optional<int> decimals = d ? StepDecimals(*d) : std::nullopt;
        if (!decimals || *decimals > finest)
            return Error("--step '" + std::string(*args.step) + "' is not allowed for " +
                         std::string(SensorName(table.sensor)) +
                         (args.reverse ? " with --reverse" : "") + "; the steps are " +
                         Steps(finest) + " " +
                         std::string(EntryUnit(table.sensor, table.direction)));
        table.decimals = *decimals;
    }

    // Forward, --from and --to are whole degrees whatever the step; reverse, grid points.
    const int bound_decimals = args.reverse ? table.decimals : 0;
    const Span span = AcceptedSpan(table.sensor, table.direction, bound_decimals);
    std::int64_t from = span.first;
    std::int64_t to = span.last;
    for (auto [option, text, point] :
         {std::tuple("--from", args.from, &from), std::tuple("--to", args.to, &to)}) {
        if (!text) continue;
        const Bound bound =
            CheckBound(option, *text, table.sensor, table.direction, bound_decimals, span);
        if (!bound.error.empty()) return Error(bound.error);
        *point = bound.point;
    }
    if (from > to)
        return Error("--from " + EntryText(from, bound_decimals) + " is above --to " +
                     EntryText(to, bound_decimals) + "; give --from at or below --to");
    std::int64_t scale = 1;
    for (int k = bound_decimals; k < table.decimals; ++k) scale *= 10;
    table.from = from * scale;
    table.to = to * scale;
    return invocation;
}

std::string HelpText() {
    return R"(Usage: fendu-table TYPE [--from T] [--to T] [--step S] [--reverse]
                        [--format text|csv|markdown]
       fendu-table --help | --version

Prints the graduation table of one sensor type to standard output. Every cell is the
text the fendu window shows for that entry, cut (not rounded) to the table's places.

TYPE, in any case:
  S R B K N E J T
      thermocouples: EMF in mV, reference junction at 0 ℃
  Pt10 Pt100 Pt1000 Cu10 Cu50 Cu100 BA1 BA2 G53 Pt500 Pt800
      resistance thermometers: resistance in Ω

Options:
  --from T, --to T  the first and the last entry, in whole degrees (default: the
                    type's whole range); with --reverse in mV or Ω, on the step
  --step S          the step from one column to the next (default 1): 1 ℃ for a
                    thermocouple, 1 or 0.1 ℃ for a resistance thermometer; with
                    --reverse 1, 0.1, 0.01 or 0.001 mV, 1, 0.1 or 0.01 Ω
  --reverse         the temperature for each EMF or resistance
  --format F        text (the default), csv (one entry and its value a line) or
                    markdown
  --help            this help
  --version         the program's version

Rows hold ten steps; below zero they count away from zero (row -10 holds -10 .. -19).
A blank cell is an entry the window gives no value for.

Exit status: 0 when the table is written; 2 for a bad argument, with one line on
standard error and nothing on standard output; 1 when the output cannot be written.
)";
}

std::string VersionText() { return "fendu-table " FENDU_VERSION "\n"; }

}  // namespace fendu::table
