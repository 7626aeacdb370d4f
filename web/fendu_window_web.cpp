// The window's module for the page: a small C ABI over the window model of fendu/window.h,
// exported from a WebAssembly reactor module, all that the converter's first paint needs. The
// tables of fendu-table are a second module (fendu_web.cpp), which the page loads when a view
// needs them. Nothing else is exported, and the module reads no file, clock or network. The
// buffers are exchange.h's.
//
//   fendu_window(1, 1, 1, n)   Text1, which holds the focus, changed to the n bytes "100" (type K
//                              chosen before):
//                              {"effects":[{"kind":"write","box":2,"text":"4.095"},
//                                          {"kind":"say","box":1,"text":"热电势 4.095 mV"}],
//                               "tc":3,"rtd":1}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exchange.h"
#include "fendu/catalogue.h"
#include "fendu/window.h"

namespace {

using fendu::web::Answer;
using fendu::web::AppendJsonString;
using fendu::web::Input;

fendu::Window g_window;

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

// The page's catalogue: the types of each family in catalogue order, and the finest step of a
// table of each family forward and reverse, as decimals. The tolerance classes of each type come
// with the table module (fendu_table_classes in fendu_web.cpp).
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

}  // namespace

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
