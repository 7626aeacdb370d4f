#include "command_line.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "entries.h"
#include "fendu/fixed_point.h"
#include "fit_action.h"
#include "options.h"
#include "sensor_values.h"
#include "tolerance.h"

namespace fendu::table {
namespace {

// "--from, --to, ... and --version" ("--from、--to……和 --version").
std::string OptionList(const Say& say) {
    std::string list;
    const std::span<const OptionRow> rows = OptionRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) list += i + 1 == rows.size() ? say(" and ", " 和 ") : say(", ", "、");
        list += rows[i].name;
    }
    return list;
}

Invocation Error(Refusal refusal, Language language) {
    Invocation invocation;
    invocation.error = refusal.message;
    invocation.refusal = std::move(refusal);
    invocation.language = language;
    return invocation;
}

Invocation Just(Invocation::Action action, Language language) {
    Invocation invocation;
    invocation.action = action;
    invocation.language = language;
    return invocation;
}
// The language --language names, looked for before anything else so that every message is in
// it; none when it is not given or names no language (that is reported in order).
std::optional<Language> LanguageOption(std::span<const std::string_view> arguments) {
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        std::string_view value;
        if (arguments[i].starts_with("--language=")) {
            value = arguments[i].substr(11);
        } else if (arguments[i] == "--language" && i + 1 < arguments.size()) {
            value = arguments[i + 1];
        } else {
            continue;
        }
        if (value == "zh") return Language::kChinese;
        if (value == "en") return Language::kEnglish;
        return std::nullopt;
    }
    return std::nullopt;
}

// More points of --fit after its value, as "--fit 0=100 100=138.5055 -40=84.27": T=READING with
// T a number (full-width digits too), never an option.
bool IsFitPoint(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    if (!argument.starts_with('-')) return true;
    return argument.size() > 1 &&
           ((argument[1] >= '0' && argument[1] <= '9') || argument[1] == '.');
}

// Reads the arguments into `args`. Returns the answer when the command line is answered before
// the type is looked at: --help, --version, or a problem with the arguments themselves.
std::optional<Invocation> ReadArguments(std::span<const std::string_view> arguments, const Say& say,
                                        Arguments& args) {
    const Language language = say.language;
    const auto error = [language](Refusal refusal) { return Error(std::move(refusal), language); };
    bool options_ended = false;
    bool after_fit = false;  // the arguments right after --fit's value
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--" && !options_ended) {
            options_ended = true;
            continue;
        }
        if (after_fit && !options_ended && IsFitPoint(argument)) {
            args.fits.push_back(args.rewritten.emplace_front(KeyboardText(argument)));
            continue;
        }
        after_fit = false;
        if (options_ended || !argument.starts_with("-") || argument == "-") {
            if (args.type)
                return error(say("unexpected argument '{0}' after the type {1}; give one type",
                                 "类型 {1} 之后多出参数 '{0}'；只能给一个类型",
                                 {argument, *args.type}));
            args.type = argument;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionRow* option = FindOption(name);
        if (option == nullptr)
            return error(say("unknown option '{}'; the options are {}",
                             "未知选项 '{}'；可用的选项有 {}", {argument, OptionList(say)}));
        if (option->argument.empty()) {
            if (equals != std::string_view::npos)
                return error(say("option {} takes no value", "选项 {} 不带值", {name}));
            if (option->name == "--help") return Just(Invocation::Action::kHelp, language);
            if (option->name == "--version") return Just(Invocation::Action::kVersion, language);
            bool& flag = args.*std::get<bool Arguments::*>(option->member);
            if (flag)
                return error(say("option {} is given twice; give it once",
                                 "选项 {} 给了两次；只能给一次", {name}));
            flag = true;
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return error(say("option {} needs a value (see --help)",
                             "选项 {} 需要一个值（见 --help）", {name}));
        }
        if (std::any_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            value = args.rewritten.emplace_front(KeyboardText(value));
        if (const auto* again =
                std::get_if<std::vector<std::string_view> Arguments::*>(&option->member)) {
            (args.**again).push_back(value);
            after_fit = option->name == "--fit";
            continue;
        }
        std::optional<std::string_view>& slot =
            args.*std::get<std::optional<std::string_view> Arguments::*>(option->member);
        if (slot)
            return error(say("option {} is given twice; give it once",
                             "选项 {} 给了两次；只能给一次", {name}));
        slot = value;
    }
    return std::nullopt;
}

// --record FILE: the record names its sensor, so no type; the format one of the record's four.
Invocation RecordInvocation(const Arguments& args, const Say& say) {
    const auto error = [&](Refusal refusal) { return Error(std::move(refusal), say.language); };
    if (Refusal left_out = FirstLeftOut(args, say.language == Language::kChinese);
        !left_out.empty())
        return error(std::move(left_out));
    if (args.type)
        return error(say("--record takes the type from the record; leave out {}",
                         "--record 的分度号来自记录文件；请去掉 {}", {*args.type}));
    const std::string format(args.format.value_or("text"));
    if (format != "text" && format != "markdown" && format != "csv" && format != "json")
        return error(
            say("unknown format '{}' for --record; the formats are text, markdown, csv "
                "and json",
                "--record 没有格式 '{}'；可用的格式有 text、markdown、csv 和 json", {format}));
    Invocation invocation = Just(Invocation::Action::kRecord, say.language);
    invocation.record = std::string(*args.record);
    invocation.record_format = format;
    return invocation;
}

}  // namespace

std::string Say::operator()(std::string en, std::string zh) const {
    return language == Language::kChinese ? std::move(zh) : std::move(en);
}

std::string Say::operator()(std::string_view en, std::string_view zh,
                            std::initializer_list<std::string_view> parts) const {
    return Filled(language == Language::kChinese ? zh : en, parts);
}

Language LanguageFromEnvironment(const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value == nullptr || *value == '\0') continue;
        return std::string_view(value).starts_with("zh") ? Language::kChinese : Language::kEnglish;
    }
    return Language::kEnglish;
}

Invocation ParseCommandLine(std::span<const std::string_view> arguments, Language language,
                            Files* files) {
    language = LanguageOption(arguments).value_or(language);
    const Say say{language};
    Arguments args;
    if (std::optional<Invocation> answered = ReadArguments(arguments, say, args))
        return std::move(*answered);
    const auto error = [language](Refusal refusal) { return Error(std::move(refusal), language); };

    if (args.language && *args.language != "zh" && *args.language != "en")
        return error(say("unknown language '{}'; the languages are zh and en",
                         "未知语言 '{}'；可用的语言有 zh 和 en", {*args.language}));
    if (args.record) return RecordInvocation(args, say);
    if (FitAsked(args) || args.sensor) {
        if (std::string left = FirstLeftOut(args, language == Language::kChinese); !left.empty())
            return error(std::move(left));
    }
    if (FitAsked(args)) {
        FitAnswer fit = Fit(args, say, files);
        if (!fit.problem.empty()) return error(std::move(fit.problem));
        Invocation invocation = Just(Invocation::Action::kFit, language);
        invocation.fit_report = std::move(fit.report);
        invocation.output_path = std::move(fit.output_path);
        invocation.output_text = std::move(fit.sensor_file);
        return invocation;
    }
    if (Refusal fit_only = FitOnlyOptions(args, say); !fit_only.empty())
        return error(std::move(fit_only));
    if (args.sensor && args.type)
        return error(say("--sensor stands for the type; leave out {}",
                         "--sensor 已代替类型；请去掉 {}", {*args.type}));
    const std::string types = Filled("{} {}", {ThermocoupleNames(), RtdNames()});
    if (!args.type && !args.sensor)
        return error(say("no type given; the types are {}, or --sensor FILE",
                         "没有给出类型；可用的类型有 {}，或 --sensor FILE", {types}));
    const std::optional<Sensor> sensor =
        args.sensor ? std::optional<Sensor>(RtdType::Pt100) : FindSensor(*args.type);
    if (!sensor)
        return error(say("unknown type '{}'; the types are {}", "未知类型 '{}'；可用的类型有 {}",
                         {*args.type, types}));

    Invocation invocation;
    invocation.action = args.at                ? Invocation::Action::kValue
                        : !args.checks.empty() ? Invocation::Action::kCheck
                        : args.sheet           ? Invocation::Action::kSheet
                                               : Invocation::Action::kTable;
    invocation.language = language;
    Table& table = invocation.table;
    table.sensor = *sensor;
    table.language = language;
    table.direction = args.reverse ? Direction::kReverse : Direction::kForward;

    // Each step reads its options; the first problem is the answer.
    Refusal problem = CheckCombinations(args, say);
    if (problem.empty() && args.sensor) problem = SetSensor(args, say, files, table);
    if (problem.empty()) problem = SetFormat(args, say, invocation);
    if (problem.empty()) problem = SetTextShape(args, say, invocation.format, table);
    if (problem.empty()) problem = SetFunctions(args, say, table);
    if (problem.empty()) problem = SetReferenceJunction(args, say, table);
    if (problem.empty()) problem = SetTolerance(args, say, table);
    if (problem.empty()) {
        switch (invocation.action) {
            case Invocation::Action::kValue:
                problem = table.own ? SetOwnValueEntry(args, say, table)
                                    : SetValueEntry(args, say, table);
                break;
            case Invocation::Action::kCheck:
                problem = SetChecks(args, say, table, invocation.checks);
                break;
            case Invocation::Action::kSheet:
                problem = SetSheetPoints(args, say, table, invocation.points);
                break;
            default:
                problem = SetStep(args, say, table);
                if (problem.empty()) problem = SetBounds(args, say, table);
                break;
        }
    }
    if (!problem.empty() && table.own && !table.own->nominal) {
        // The readers name the table's type; an SPRT's stands in for none (sensor_values.h).
        const std::string stand_in(SensorName(table.sensor));
        for (std::size_t at = problem.message.find(stand_in); at != std::string::npos;
             at = problem.message.find(stand_in, at))
            problem.message.replace(at, stand_in.size(), TypeName(table));
    }
    if (!problem.empty()) return error(std::move(problem));
    return invocation;
}

std::string RenderValue(const Table& table) {
    if (table.own) {
        const std::optional<FixedPoint> value = OwnExactValue(table);
        return (value ? Text(*value) : std::string()) + "\n";
    }
    if (table.exact_entry) {
        const std::optional<FixedPoint> value = ExactStandardValue(
            table.sensor, table.direction, *table.exact_entry, JunctionOf(table), table.places);
        const std::optional<ToleranceClass> tolerance =
            table.tolerance.empty() ? std::nullopt
                                    : FindToleranceClass(table.sensor, table.tolerance);
        const std::optional<std::int64_t> e8 =
            tolerance ? ToleranceAtE8(*tolerance, *table.exact_entry) : std::nullopt;
        if (!value || !e8) return (value ? Text(*value) : std::string()) + "\n";
        return Filled("{} ±{} ℃ (±{} {})\n",
                      {Text(*value), ToleranceTextE8(*e8),
                       EntryText(ToleranceInSignalUnits(table.sensor, table.functions,
                                                        *table.exact_entry, *e8, table.places),
                                 table.places),
                       EntryUnit(table.sensor, Direction::kReverse)});
    }
    const std::string cell = Cell(table, table.from);
    if (table.tolerance.empty()) return cell + "\n";
    const std::optional<ToleranceClass> tolerance =
        FindToleranceClass(table.sensor, table.tolerance);
    const std::optional<Nominal> nominal =
        tolerance ? NominalAt(table, *tolerance, table.from) : std::nullopt;
    if (!nominal) return cell + "\n";
    return Filled("{} ±{} ℃ (±{} {})\n", {cell, ToleranceTextE8(nominal->tolerance_e8),
                                          EntryText(nominal->tolerance_signal, 3),
                                          EntryUnit(table.sensor, Direction::kReverse)});
}

std::string_view CannotWrite(Language language) {
    return language == Language::kChinese ? "无法写出输出：" : "cannot write the output: ";
}

std::string VersionText() { return "fendu-table " FENDU_VERSION "\n"; }

}  // namespace fendu::table
