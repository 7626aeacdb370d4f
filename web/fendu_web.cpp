// The conversion core for the page: a small C ABI over the per-box calls of fendu/boxes.h and the
// graduation tables of fendu-table, exported from a WebAssembly reactor module. Nothing else is
// exported, and the module reads no file, clock or network.
//
// The caller owns nothing but the bytes it passes: it asks for an input buffer of the size it
// needs (fendu_input), writes UTF-8 there and makes one call; the answer lies in the output buffer
// (fendu_output) until the next call, its length the call's result.
//
//   fendu_box(1, 3, n)   Text1 of type K (kTcTypes[3]) holding the n bytes "100":
//                        {"kind":"write","emptyEntry":false,"wholeDegrees":100,
//                         "writes":[{"text":"4.095","general":" 4.095"}]}
//   fendu_table(0, 0, 0, n)   the table fendu-table --language zh --width 132 prints for the
//                             type named by the n input bytes ("K"), forward, by 1 ℃, as text
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "graduation.h"

namespace {

// Text tables up to this many terminal columns a line, as fendu-table --width 132.
constexpr int kTableWidth = 132;

std::string g_input;
std::string g_output;

std::string_view Input(std::uint32_t length) { return std::string_view(g_input).substr(0, length); }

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

std::string_view KindName(fendu::BoxUpdate::Kind kind) {
    switch (kind) {
        case fendu::BoxUpdate::Kind::kOutOfRange:
            return "outOfRange";
        case fendu::BoxUpdate::Kind::kWrite:
            return "write";
        case fendu::BoxUpdate::Kind::kNothing:
            break;
    }
    return "nothing";
}

std::string Json(const fendu::BoxUpdate& update) {
    std::string out = "{\"kind\":\"";
    out += KindName(update.kind);
    out += "\",\"emptyEntry\":";
    out += update.from_empty_entry ? "true" : "false";
    out += ",\"wholeDegrees\":";
    out += update.whole_degrees ? std::to_string(*update.whole_degrees) : "null";
    out += ",\"writes\":[";
    for (const fendu::BoxWrite& write : update.writes) {
        if (out.back() == '}') out += ',';
        out += "{\"text\":";
        AppendJsonString(out, write.text);
        out += ",\"general\":";
        if (write.general_text) {
            AppendJsonString(out, *write.general_text);
        } else {
            out += "null";
        }
        out += '}';
    }
    out += "]}";
    return out;
}

std::optional<fendu::BoxUpdate> Box(std::uint32_t box, std::uint32_t type, std::string_view text) {
    const fendu::Direction direction =
        box % 2 == 1 ? fendu::Direction::kForward : fendu::Direction::kReverse;
    if ((box == 1 || box == 2) && type < fendu::kTcTypes.size())
        return fendu::ConvertEntry(fendu::kTcTypes[type], direction, text);
    if ((box == 3 || box == 4) && type < fendu::kRtdTypes.size())
        return fendu::ConvertEntry(fendu::kRtdTypes[type], direction, text);
    return std::nullopt;
}

std::uint32_t Answer(std::string text) {
    g_output = std::move(text);
    return static_cast<std::uint32_t>(g_output.size());
}

}  // namespace

// An input buffer of at least `length` bytes, valid until the next call of this function.
extern "C" __attribute__((export_name("fendu_input"))) char* FenduInput(std::uint32_t length) {
    if (g_input.size() < length) g_input.resize(length);
    return g_input.data();
}

// The answer of the last call.
extern "C" __attribute__((export_name("fendu_output"))) const char* FenduOutput() {
    return g_output.data();
}

// What a change of box 1 .. 4 (Text1 .. Text4) to the `length` input bytes does to its partner,
// for the type at that index of kTcTypes (boxes 1, 2) or kRtdTypes (boxes 3, 4), as JSON; 0 bytes
// for a box or type that does not exist.
extern "C" __attribute__((export_name("fendu_box"))) std::uint32_t FenduBox(std::uint32_t box,
                                                                            std::uint32_t type,
                                                                            std::uint32_t length) {
    const std::optional<fendu::BoxUpdate> update = Box(box, type, Input(length));
    return Answer(update ? Json(*update) : std::string());
}

// The whole graduation table that fendu-table --language zh prints for the type named by the
// `length` input bytes (any case), over the type's whole range: reverse 0 or 1, a step of
// 10^-decimals, format 0 text (as with --width 132), 1 CSV, 2 markdown. 0 bytes for an unknown
// type or a step finer than a thousandth.
extern "C" __attribute__((export_name("fendu_table"))) std::uint32_t FenduTable(
    std::uint32_t reverse, std::uint32_t decimals, std::uint32_t format, std::uint32_t length) {
    namespace table = fendu::table;
    const std::optional<table::Sensor> sensor = table::FindSensor(Input(length));
    if (!sensor || decimals > 3 || format > 2) return Answer({});
    table::Table t;
    t.sensor = *sensor;
    t.direction = reverse ? table::Direction::kReverse : table::Direction::kForward;
    t.decimals = static_cast<int>(decimals);
    // In the page's language, and wide enough that no table comes in two halves.
    t.language = table::Language::kChinese;
    t.width = kTableWidth;
    // As fendu-table without --from and --to: the span with values, in whole degrees forward.
    const int bound_decimals = reverse ? t.decimals : 0;
    const table::Span span =
        table::ValueSpan(t.sensor, t.functions, t.direction, bound_decimals, 0);
    std::int64_t scale = 1;
    for (int k = bound_decimals; k < t.decimals; ++k) scale *= 10;
    t.from = span.first * scale;
    t.to = span.last * scale;
    const table::Format formats[] = {table::Format::kText, table::Format::kCsv,
                                     table::Format::kMarkdown};
    return Answer(table::Render(t, formats[format]));
}
