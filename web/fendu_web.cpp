// The table module for the page: fendu-table's graduation tables, worksheets and verdicts as a
// small C ABI, exported from a WebAssembly reactor module that the page loads when a view needs
// it (the converter's own module is fendu_window_web.cpp). Nothing else is exported, and the
// module reads no file, clock or network. The buffers are exchange.h's.
//
//   fendu_table(0, n)          fendu-table K --step 1 under a Chinese locale, the n input bytes
//                              the three arguments, each ended by a zero byte: "0" (its exit
//                              status), then the text it prints
//   fendu_table_classes()      the tolerance classes of every type that has any
//   fendu_file_put(n)          a file for the options to read, by name (a sensor or record file)
//   fendu_file_get(n)          a file an option wrote (--output), by name
//   fendu_record_fields(n)     a record file's keys the page's record view edits, read with
//                              toml++: "0{"fields":{"sensor.type":"K",...},"points":[...]}"
//   fendu_table_json(0, 40, n) the same table as its model, the grid's rows 0 .. 39:
//                              "0{"heading":[...],"sections":[...],"row_count":165,...}"
//                              and a worksheet ("K --sheet --points 0,100") whole as its model:
//                              "0{"heading":[...],"columns":[...],"units":[...],"rows":[...]}"
//
// A table answer of more than kMostOutput bytes is refused as fendu-table refuses arguments: "2"
// and a one-line message. The memory such a call took stays with the module (a WebAssembly
// memory does not shrink); the page starts a fresh instance after it (page/core.mjs).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line.h"
#include "exchange.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "graduation.h"
#include "model.h"
#include "record_file.h"
#include "render.h"
#include "run.h"
#include "tolerance.h"
#include "toml_parser.h"
#include "worksheet.h"

namespace {

using fendu::web::Answer;
using fendu::web::AppendJsonString;
using fendu::web::Input;

// Far beyond any answer the page asks for (the whole Pt1000 table by 0.01 ohm, the largest, is
// under 14 MiB in every format).
constexpr std::size_t kMostOutput = 32 << 20;
constexpr std::string_view kTooLong =
    "2回答超过 32 MiB，不予显示："
    "请缩小范围（--from、--to）、加大步长（--step）或减少检查点（--check）";

// A table's answer, refused past kMostOutput bytes.
std::uint32_t TableAnswer(std::string text) {
    return Answer(text.size() > kMostOutput ? std::string(kTooLong) : std::move(text));
}

// The tolerance classes of each type that has any, as fendu-table names them: {"K":[{"name":"1",
// "alias":""}, ...], ...}.
std::string ToleranceClassesJson() {
    std::string out = "{";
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
    out += '}';
    return out;
}

}  // namespace

// The tolerance classes of every type, as JSON (ToleranceClassesJson).
extern "C" __attribute__((export_name("fendu_table_classes"))) std::uint32_t FenduTableClasses() {
    return Answer(ToleranceClassesJson());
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

// The files the page put in the module (a sensor or record file opened from disk, a file an
// option writes for the page to download), by name: a few, looked for one by one. Nothing reaches
// the file system.
class PageFiles final : public fendu::table::Files {
public:
    std::optional<std::string> Read(std::string_view path) override {
        for (const auto& [name, text] : files_)
            if (name == path) return text;
        return std::nullopt;
    }
    bool Write(std::string_view path, std::string_view text) override {
        for (auto& [name, kept] : files_) {
            if (name == path) {
                kept = text;
                return true;
            }
        }
        files_.emplace_back(path, text);
        return true;
    }

private:
    std::vector<std::pair<std::string, std::string>> files_;
};

PageFiles g_files;

// The model of the table fendu_table_json answered last, for the next rows of the same table.
struct KeptModel {
    std::string input;
    fendu::table::Table table;
    fendu::table::TableModel model;
    bool listed = false;  // with a class: every value there
};
std::optional<KeptModel> g_kept;

}  // namespace

// A call of a pure virtual function (toml++'s nodes have some) cannot happen in a finished object;
// libc++abi's own handler would print a message through stdio, whose file descriptors the module
// does not import. The module traps instead.
extern "C" [[noreturn]] void __cxa_pure_virtual() { __builtin_trap(); }

// What fendu-table answers under a Chinese locale for the arguments in the `length` input bytes,
// each argument ended by a zero byte. `what` 0: its exit status as one digit (0, 2 for arguments
// it refuses, 3 for a reading outside its tolerance), then what it prints: the text on standard
// output, or with 2 the one-line message without the program's name. 0 bytes for any other
// `what`, or an input that does not end in a zero byte. A file an option names is one the page
// put (fendu_file_put).
extern "C" __attribute__((export_name("fendu_table"))) std::uint32_t FenduTable(
    std::uint32_t what, std::uint32_t length) {
    namespace table = fendu::table;
    const std::optional<std::string_view> input = Input(length);
    if (!input || what != 0 || (!input->empty() && input->back() != '\0')) return TableAnswer({});
    const std::vector<std::string_view> arguments = TableArguments(*input);
    table::Outcome outcome = table::Run(arguments, table::Language::kChinese, g_files);
    if (outcome.status == table::kRefused) return TableAnswer("2" + outcome.error);
    return TableAnswer(std::to_string(outcome.status) + outcome.output);
}

// Puts a file for the options to read: the `length` input bytes are its name, a zero byte and its
// text. "0" when it is kept, 0 bytes for an input without the zero byte.
extern "C" __attribute__((export_name("fendu_file_put"))) std::uint32_t FenduFilePut(
    std::uint32_t length) {
    const std::optional<std::string_view> input = Input(length);
    const std::size_t end = input ? input->find('\0') : std::string_view::npos;
    if (end == std::string_view::npos) return Answer({});
    g_files.Write(input->substr(0, end), input->substr(end + 1));
    g_kept.reset();  // a table kept may have been read from the file this replaces
    return Answer("0");
}

// A file an option wrote (or the page put), named by the `length` input bytes: "0" and its text,
// or 0 bytes when there is none.
extern "C" __attribute__((export_name("fendu_file_get"))) std::uint32_t FenduFileGet(
    std::uint32_t length) {
    const std::optional<std::string_view> input = Input(length);
    const std::optional<std::string> text = input ? g_files.Read(*input) : std::nullopt;
    return Answer(text ? "0" + *text : std::string());
}

// The table the arguments in the `length` input bytes ask for, as fendu_table reads them, as the
// model a page draws (table/render_json.cpp): "0" then the JSON with the grid's rows first ..
// first + count - 1 (fewer past the last); for a worksheet (--sheet) "0" and the worksheet as
// JSON (table::RenderSheetJson); for arguments it refuses "2" and the refusal as JSON, with the
// command line's message and the same worded for the page's fields; 0 bytes for arguments that
// ask for anything else (--at, --check), or an input that does not end in a zero byte.
extern "C" __attribute__((export_name("fendu_table_json"))) std::uint32_t FenduTableJson(
    std::uint32_t first, std::uint32_t count, std::uint32_t length) {
    namespace table = fendu::table;
    const std::optional<std::string_view> input = Input(length);
    if (!input || (!input->empty() && input->back() != '\0')) return Answer({});
    const std::vector<std::string_view> arguments = TableArguments(*input);
    const table::Invocation invocation =
        table::ParseCommandLine(arguments, table::Language::kChinese, &g_files);
    if (invocation.action == table::Invocation::Action::kError)
        return Answer("2" + table::RenderRefusalJson(invocation.refusal, invocation.language));
    // A worksheet answers whole, first and count aside: its points are few, one row each.
    if (invocation.action == table::Invocation::Action::kSheet)
        return TableAnswer(
            "0" + table::RenderSheetJson(table::BuildSheet(invocation.table, invocation.points)));
    if (invocation.action != table::Invocation::Action::kTable) return Answer({});
    // The grid is worked out once a table (the last one asked for is kept), and only the values
    // of the rows asked for: a page asks for a table of up to 34,515 rows a few hundred at a time.
    // A class lists every entry with its tolerance, so it has them all.
    if (!g_kept || g_kept->input != *input) {
        const bool listed = !invocation.table.tolerance.empty();
        g_kept.reset();
        g_kept.emplace(
            KeptModel{std::string(*input), invocation.table,
                      table::BuildModel(invocation.table,
                                        listed ? table::Values::kAll : table::Values::kLater),
                      listed});
    }
    table::TableModel& model = g_kept->model;
    if (!g_kept->listed) table::FillRowValues(model, g_kept->table, first, count);
    return TableAnswer("0" + table::RenderJson(model, first, count));
}

namespace {

// A value of the record as the view holds it: a string's text, a number as written.
void AppendWritten(std::string& out, std::string_view text, const toml::node& node) {
    if (const auto* s = node.as_string())
        AppendJsonString(out, s->get());
    else
        AppendJsonString(out, fendu::table::WrittenNumber(text, node.source().begin.line,
                                                          node.source().begin.column));
}

// The record's keys the view edits as JSON (FenduRecordFields), of a record ParseRecordFile takes.
std::string RecordFieldsJson(std::string_view text) {
    const toml::parse_result parsed = toml::parse(text);
    if (!parsed) return {};
    const toml::table& root = parsed.table();
    std::string out = "{\"fields\":{";
    // The keys of page/record_file.mjs's kEdited, each with its section.
    static constexpr std::pair<std::string_view, std::string_view> kEdited[] = {
        {"sensor", "type"},      {"sensor", "class"},    {"sensor", "serial"},
        {"sensor", "maker"},     {"record", "date"},     {"record", "certificate"},
        {"record", "operator"},  {"record", "checker"},  {"record", "ambient"},
        {"method", "reduction"}, {"method", "decision"}, {"method", "junction"}};
    for (const auto& [section, key] : kEdited) {
        const toml::node* node = root[section][key].node();
        if (!node) continue;
        if (out.back() != '{') out += ',';
        AppendJsonString(out, fendu::table::Filled("{}.{}", {section, key}));
        out += ':';
        AppendWritten(out, text, *node);
    }
    out += "},\"standardFile\":";
    AppendJsonString(out, root["standard"]["file"].value_or(std::string_view{}));
    out += ",\"readings\":";
    if (const auto readings = root["readings"].value<std::string_view>())
        AppendJsonString(out, *readings);
    else
        out += "null";
    out += ",\"points\":[";
    if (const toml::array* points = root["point"].as_array())
        for (const toml::node& point : *points) {
            const toml::table* t = point.as_table();
            if (!t) continue;
            if (out.back() != '[') out += ',';
            out += "{\"nominal\":";
            AppendWritten(out, text, *t->get("nominal"));
            for (const std::string_view key : {"standard", "sensor"}) {
                out += ",\"" + std::string(key) + "\":[";
                if (const toml::array* readings = (*t)[key].as_array())
                    for (const toml::node& reading : *readings) {
                        if (out.back() != '[') out += ',';
                        AppendWritten(out, text, reading);
                    }
                out += ']';
            }
            out += '}';
        }
    out += "]}";
    return out;
}

}  // namespace

// The record file's text in the `length` input bytes as the page's record view edits it: "0" and
// {"fields":{"sensor.type":"K",...},"standardFile":"s-0712.toml","readings":null,"points":
// [{"nominal":"400","standard":["3.2651",...],"sensor":[...]},...]}: the keys of [sensor],
// [record] and [method] the view shows (a section's key as "section.key"), the standard's sensor
// file, the readings' CSV or null, and the points' readings in order, every value a string (a
// number as written). For a record fendu-table refuses "2" and its one-line refusal in Chinese.
extern "C" __attribute__((export_name("fendu_record_fields"))) std::uint32_t FenduRecordFields(
    std::uint32_t length) {
    const std::optional<std::string_view> input = Input(length);
    if (!input) return Answer({});
    const fendu::table::ParseOutcome outcome = fendu::table::ParseRecordFile(*input);
    if (outcome.error)
        return Answer("2" + outcome.error->Message(fendu::table::Language::kChinese));
    return Answer("0" + RecordFieldsJson(*input));
}
