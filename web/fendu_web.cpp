// The conversion core for the page: a small C ABI over the window model of fendu/window.h and the
// graduation tables of fendu-table, exported from a WebAssembly reactor module. Nothing else is
// exported, and the module reads no file, clock or network.
//
// The caller owns nothing but the bytes it passes: it asks for an input buffer of the size it
// needs (fendu_input), writes UTF-8 there and makes one call; the answer lies in the output buffer
// (fendu_output) until the next call, its length the call's result.
//
//   fendu_window(1, 1, 1, n)   Text1, which holds the focus, changed to the n bytes "100" (type K
//                              chosen before):
//                              {"effects":[{"kind":"write","box":2,"text":"4.095"},
//                                          {"kind":"say","box":1,"text":"热电势 4.095 mV"}],
//                               "tc":3,"rtd":1}
//   fendu_table(0, n)          fendu-table K --step 1 under a Chinese locale, the n input bytes
//                              the three arguments, each ended by a zero byte: "0" (its exit
//                              status), then the text it prints
//   fendu_table(1, n)          the same table's first and last grid point: "0-150 1372"
//   fendu_table_json(0, 40, n) the same table as its model, the grid's rows 0 .. 39:
//                              "0{"heading":[...],"sections":[...],"row_count":165,...}"
//
// An input of more than kMostInput bytes is refused: fendu_input answers null, and every call
// then answers 0 bytes until a smaller input is asked for.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "fendu/window.h"
#include "graduation.h"
#include "model.h"
#include "render.h"
#include "tolerance.h"
#include "worksheet.h"

namespace {

// Far beyond any entry or argument list the page makes (a box holds at most 32767 characters),
// and far below what the module's memory can hold.
constexpr std::uint32_t kMostInput = 16 << 20;

std::string g_input;
std::string g_output;
fendu::Window g_window;

// The first `length` input bytes; none when the caller asked for fewer (or was refused).
std::optional<std::string_view> Input(std::uint32_t length) {
    if (length > g_input.size()) return std::nullopt;
    return std::string_view(g_input).substr(0, length);
}

// A JSON string; the core's texts are digits, signs, points and blanks, but any byte is safe.
void AppendJsonString(std::string& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Box numbers are the window's, 1 .. 4 for Text1 .. Text4.
int BoxNumber(fendu::Box box) { return static_cast<int>(box) + 1; }

void AppendEffect(std::string& out, const fendu::Effect& effect) {
    using Kind = fendu::Effect::Kind;
    switch (effect.kind) {
        case Kind::kWrite:
        case Kind::kEmpty:
        case Kind::kSay:
            out += effect.kind == Kind::kWrite   ? "{\"kind\":\"write\""
                   : effect.kind == Kind::kEmpty ? "{\"kind\":\"empty\""
                                                 : "{\"kind\":\"say\"";
            out += ",\"box\":" + std::to_string(BoxNumber(effect.box)) + ",\"text\":";
            AppendJsonString(out, effect.text);
            break;
        case Kind::kNotice:
            out += "{\"kind\":\"notice\",\"text\":";
            AppendJsonString(out, effect.text);
            break;
        case Kind::kDataBlock: {
            const fendu::TcDataBlock& block = fendu::DataBlockOf(effect.type);
            out += "{\"kind\":\"dataBlock\"";
            for (const auto& [name, text] :
                 {std::pair{"letter", block.letter}, std::pair{"materials", block.materials},
                  std::pair{"oldName", block.old_name}, std::pair{"celsius", block.celsius_range},
                  std::pair{"emf", block.emf_range}}) {
                out += ",\"";
                out += name;
                out += "\":";
                AppendJsonString(out, text);
            }
            out += ",\"tilde\":" + std::to_string(block.tilde);
            break;
        }
    }
    out += '}';
}

template <typename Type>
void AppendIndexOrNull(std::string& out, const std::optional<Type>& type) {
    out += type ? std::to_string(static_cast<int>(*type)) : "null";
}

// The page's catalogue: the types of each family in catalogue order, the finest step of a table
// of each family forward and reverse, as decimals, and the tolerance classes of each type.
void AppendCatalogue(std::string& out) {
    out += ",\"catalogue\":{\"tc\":[";
    for (fendu::TcType type : fendu::kTcTypes) {
        if (out.back() != '[') out += ',';
        AppendJsonString(out, fendu::TypeData(type).name);
    }
    out += "],\"rtd\":[";
    for (fendu::RtdType type : fendu::kRtdTypes) {
        if (out.back() != '[') out += ',';
        AppendJsonString(out, fendu::TypeData(type).name);
    }
    out += "],\"finest\":{";
    for (const fendu::Sensor type :
         {fendu::Sensor(fendu::TcType::K), fendu::Sensor(fendu::RtdType::Pt100)}) {
        out += std::holds_alternative<fendu::TcType>(type) ? "\"tc\":[" : ",\"rtd\":[";
        out += std::to_string(fendu::FinestDecimals(type, fendu::Direction::kForward)) + ",";
        out += std::to_string(fendu::FinestDecimals(type, fendu::Direction::kReverse)) + "]";
    }
    // The tolerance classes of each type that has any, as fendu-table names them.
    out += "},\"classes\":{";
    const auto append_classes = [&out](const fendu::Sensor& type) {
        const std::vector<fendu::table::ToleranceClass> classes =
            fendu::table::ToleranceClasses(type);
        if (classes.empty()) return;
        if (out.back() != '{') out += ',';
        AppendJsonString(out, fendu::TypeData(type).name);
        out += ":[";
        for (const fendu::table::ToleranceClass& tolerance : classes) {
            if (out.back() != '[') out += ',';
            out += "{\"name\":";
            AppendJsonString(out, tolerance.name);
            out += ",\"alias\":";
            AppendJsonString(out, tolerance.alias);
            out += '}';
        }
        out += ']';
    };
    for (fendu::TcType type : fendu::kTcTypes) append_classes(type);
    for (fendu::RtdType type : fendu::kRtdTypes) append_classes(type);
    out += "}}";
}

std::string Json(const fendu::Effects& effects, bool with_catalogue) {
    std::string out = "{\"effects\":[";
    for (const fendu::Effect& effect : effects) {
        if (out.back() == '}') out += ',';
        AppendEffect(out, effect);
    }
    out += "],\"tc\":";
    AppendIndexOrNull(out, g_window.ChosenTc());
    out += ",\"rtd\":";
    AppendIndexOrNull(out, g_window.ChosenRtd());
    if (with_catalogue) AppendCatalogue(out);
    out += '}';
    return out;
}

std::optional<fendu::Box> BoxOf(std::uint32_t number) {
    if (number < 1 || number > fendu::kBoxes.size()) return std::nullopt;
    return fendu::kBoxes[number - 1];
}

// The window model's answer to one event; none for an event, box or type that does not exist.
std::optional<std::string> WindowEvent(std::uint32_t event, std::uint32_t value,
                                       std::uint32_t focus_box, std::string_view text) {
    const std::optional<fendu::Box> focus = BoxOf(focus_box);
    switch (event) {
        case 0:
            return Json(g_window.Start(), true);
        case 1:
            if (const std::optional<fendu::Box> box = BoxOf(value))
                return Json(g_window.TextChanged(*box, text, focus), false);
            break;
        case 2:
            if (value < fendu::kTcTypes.size())
                return Json(g_window.TcChosen(fendu::kTcTypes[value], focus), false);
            break;
        case 3:
            if (value < fendu::kRtdTypes.size())
                return Json(g_window.RtdChosen(fendu::kRtdTypes[value], focus), false);
            break;
        default:
            break;
    }
    return std::nullopt;
}

std::uint32_t Answer(std::string text) {
    g_output = std::move(text);
    return static_cast<std::uint32_t>(g_output.size());
}

}  // namespace

// An input buffer of at least `length` bytes, valid until the next call of this function; null
// for more than kMostInput bytes.
extern "C" __attribute__((export_name("fendu_input"))) char* FenduInput(std::uint32_t length) {
    if (length > kMostInput) {
        g_input = std::string();
        return nullptr;
    }
    if (g_input.size() < length) g_input.resize(length);
    return g_input.data();
}

// The answer of the last call.
extern "C" __attribute__((export_name("fendu_output"))) const char* FenduOutput() {
    return g_output.data();
}

// The window model's answer to an event, as JSON: 0 the start (its answer also holds the
// catalogue), 1 box `value` (1 .. 4, Text1 .. Text4) changed to the `length` input bytes, 2 the
// thermocouple at index `value` of kTcTypes chosen, 3 the resistance thermometer at index `value`
// of kRtdTypes selected; `focus` is the box that holds the keyboard focus, 0 for none. The answer
// holds the effects in order and the chosen types' indices (or null); 0 bytes for an event, box or
// type that does not exist.
extern "C" __attribute__((export_name("fendu_window"))) std::uint32_t FenduWindow(
    std::uint32_t event, std::uint32_t value, std::uint32_t focus, std::uint32_t length) {
    const std::optional<std::string_view> text = Input(length);
    const std::optional<std::string> answer =
        text ? WindowEvent(event, value, focus, *text) : std::nullopt;
    return Answer(answer ? *answer : std::string());
}

namespace {

// The arguments of fendu-table in an input, each ended by a zero byte.
std::vector<std::string_view> TableArguments(std::string_view input) {
    std::vector<std::string_view> arguments;
    for (std::string_view rest = input; !rest.empty();) {
        const std::size_t end = rest.find('\0');
        arguments.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return arguments;
}

}  // namespace

// What fendu-table answers under a Chinese locale for the arguments in the `length` input bytes,
// each argument ended by a zero byte. `what` 0: its exit status as one digit (0, 2 for arguments
// it refuses, 3 for a reading outside its tolerance), then what it prints: the text on standard
// output, or with 2 the one-line message without the program's name. `what` 1: for a table (no
// --at, --check or --sheet), "0" then its first and last grid point at its decimals, a blank
// between, the span a page fills in pieces with --from and --to; for arguments it refuses, as
// `what` 0; for anything else 0 bytes. 0 bytes too for any other `what`, or an input that does
// not end in a zero byte.
extern "C" __attribute__((export_name("fendu_table"))) std::uint32_t FenduTable(
    std::uint32_t what, std::uint32_t length) {
    namespace table = fendu::table;
    const std::optional<std::string_view> input = Input(length);
    if (!input || what > 1 || (!input->empty() && input->back() != '\0')) return Answer({});
    const std::vector<std::string_view> arguments = TableArguments(*input);
    const table::Invocation invocation =
        table::ParseCommandLine(arguments, table::Language::kChinese);
    using Action = table::Invocation::Action;
    if (what == 1 && invocation.action == Action::kTable)
        return Answer("0" + std::to_string(invocation.table.from) + " " +
                      std::to_string(invocation.table.to));
    if (what == 1 && invocation.action != Action::kError) return Answer({});
    switch (invocation.action) {
        case Action::kHelp:
            return Answer("0" + table::HelpText());
        case Action::kVersion:
            return Answer("0" + table::VersionText());
        case Action::kTable:
            return Answer("0" + table::Render(invocation.table, invocation.format));
        case Action::kValue:
            return Answer("0" + table::RenderValue(invocation.table));
        case Action::kSheet:
            return Answer(
                "0" + table::RenderSheet(invocation.table, invocation.points, invocation.format));
        case Action::kCheck: {
            const table::Verdict verdict = table::RenderCheck(invocation.table, invocation.checks);
            return Answer((verdict.all_inside ? "0" : "3") + verdict.text);
        }
        case Action::kError:
            break;
    }
    return Answer("2" + invocation.error);
}

// The table the arguments in the `length` input bytes ask for, as fendu_table reads them, as the
// model a page draws (table/render_json.cpp): "0" then the JSON with the grid's rows first ..
// first + count - 1 (fewer past the last); for arguments it refuses "2" and the refusal as JSON,
// with the command line's message and the same worded for the page's fields;
// 0 bytes for arguments that ask for anything but a table, or an input that does not end in a
// zero byte.
extern "C" __attribute__((export_name("fendu_table_json"))) std::uint32_t FenduTableJson(
    std::uint32_t first, std::uint32_t count, std::uint32_t length) {
    namespace table = fendu::table;
    const std::optional<std::string_view> input = Input(length);
    if (!input || (!input->empty() && input->back() != '\0')) return Answer({});
    const std::vector<std::string_view> arguments = TableArguments(*input);
    const table::Invocation invocation =
        table::ParseCommandLine(arguments, table::Language::kChinese);
    if (invocation.action == table::Invocation::Action::kError)
        return Answer("2" + table::RenderRefusalJson(invocation.refusal, invocation.language));
    if (invocation.action != table::Invocation::Action::kTable) return Answer({});
    return Answer("0" + table::RenderJson(table::BuildModel(invocation.table), first, count));
}
