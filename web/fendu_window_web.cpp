// The window's module for the page: a small C ABI over the window model of fendu/window.h,
// exported from a WebAssembly reactor module, all that the converter's first paint needs. The
// tables of fendu-table are a second module (fendu_web.cpp), which the page loads when a view
// needs them. Nothing else is exported, and the module reads no file, clock or network. The
// buffers are exchange.h's. The events and the kinds of effect are named here once (kEvents,
// kEffectKinds); the page asks for their names and numbers (fendu_window_names) and writes none.
//
//   fendu_window_names()       {"events":["start","textChanged","tcChosen","rtdChosen"],
//                               "effects":["write","empty","notice","dataBlock","say"]}
//   fendu_window(1, 1, 1, n)   textChanged: Text1, which holds the focus, changed to the n bytes
//                              "100" (type K chosen before):
//                              {"effects":[{"kind":"write","box":2,"text":"4.095"},
//                                          {"kind":"say","box":1,"text":"热电势 4.095 mV"}],
//                               "tc":3,"rtd":1}
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "exchange.h"
#include "fendu/catalogue.h"
#include "fendu/window.h"

namespace {

using fendu::web::Answer;
using fendu::web::AppendJsonString;
using fendu::web::Input;
using Kind = fendu::Effect::Kind;

fendu::Window g_window;

// The kinds of effect as the page names them, in the order of fendu::Effect::Kind.
constexpr std::array<std::pair<Kind, std::string_view>, 5> kEffectKinds = {{
    {Kind::kWrite, "write"},
    {Kind::kEmpty, "empty"},
    {Kind::kNotice, "notice"},
    {Kind::kDataBlock, "dataBlock"},
    {Kind::kSay, "say"},
}};

constexpr bool InKindOrder() {
    for (std::size_t i = 0; i < kEffectKinds.size(); ++i) {
        if (static_cast<std::size_t>(kEffectKinds[i].first) != i) return false;
    }
    return kEffectKinds.back().first == Kind::kSay;  // and none left out at the end
}
static_assert(InKindOrder());

// Box numbers are the window's, 1 .. 4 for Text1 .. Text4.
int BoxNumber(fendu::Box box) { return static_cast<int>(box) + 1; }

void AppendEffect(std::string& out, const fendu::Effect& effect) {
    out += "{\"kind\":";
    AppendJsonString(out, kEffectKinds[static_cast<std::size_t>(effect.kind)].second);
    switch (effect.kind) {
        case Kind::kWrite:
        case Kind::kEmpty:
        case Kind::kSay:
            out += ",\"box\":" + std::to_string(BoxNumber(effect.box)) + ",\"text\":";
            AppendJsonString(out, effect.text);
            break;
        case Kind::kNotice:
            out += ",\"text\":";
            AppendJsonString(out, effect.text);
            break;
        case Kind::kDataBlock: {
            // The ranges as shown, and as a screen reader says them.
            const fendu::TcDataBlock& block = fendu::DataBlockOf(effect.type);
            const std::string celsius_phrase = fendu::SpokenRange(block.celsius_range);
            const std::string emf_phrase = fendu::SpokenRange(block.emf_range);
            for (const auto& [name, text] :
                 {std::pair<std::string_view, std::string_view>{"letter", block.letter},
                  {"materials", block.materials},
                  {"oldName", block.old_name},
                  {"celsius", block.celsius_range},
                  {"celsiusPhrase", celsius_phrase},
                  {"emf", block.emf_range},
                  {"emfPhrase", emf_phrase}}) {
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

// One event's answer, from its value (a box's number, 1 .. 4, or a type's index in the
// catalogue), the box that holds the focus and the input text; none for a box or type that does
// not exist.
using EventAnswer = std::optional<std::string> (*)(std::uint32_t value,
                                                   std::optional<fendu::Box> focus,
                                                   std::string_view text);

std::optional<std::string> Start(std::uint32_t, std::optional<fendu::Box>, std::string_view) {
    return Json(g_window.Start(), true);
}

// Box `value` changed to the text.
std::optional<std::string> TextChanged(std::uint32_t value, std::optional<fendu::Box> focus,
                                       std::string_view text) {
    const std::optional<fendu::Box> box = BoxOf(value);
    if (!box) return std::nullopt;
    return Json(g_window.TextChanged(*box, text, focus), false);
}

// The thermocouple at index `value` of kTcTypes chosen.
std::optional<std::string> TcChosen(std::uint32_t value, std::optional<fendu::Box> focus,
                                    std::string_view) {
    if (value >= fendu::kTcTypes.size()) return std::nullopt;
    return Json(g_window.TcChosen(fendu::kTcTypes[value], focus), false);
}

// The resistance thermometer at index `value` of kRtdTypes selected.
std::optional<std::string> RtdChosen(std::uint32_t value, std::optional<fendu::Box> focus,
                                     std::string_view) {
    if (value >= fendu::kRtdTypes.size()) return std::nullopt;
    return Json(g_window.RtdChosen(fendu::kRtdTypes[value], focus), false);
}

// The window model's events, each numbered by its place here (fendu_window's `event`) and named
// as the page calls it; the page learns both from fendu_window_names.
constexpr std::array<std::pair<std::string_view, EventAnswer>, 4> kEvents = {{
    {"start", Start},
    {"textChanged", TextChanged},
    {"tcChosen", TcChosen},
    {"rtdChosen", RtdChosen},
}};

// The names of the events in their numbers' order, and of the kinds of effect.
std::string Names() {
    std::string out = "{\"events\":[";
    for (const auto& [name, answer] : kEvents) {
        if (out.back() != '[') out += ',';
        AppendJsonString(out, name);
    }
    out += "],\"effects\":[";
    for (const auto& [kind, name] : kEffectKinds) {
        if (out.back() != '[') out += ',';
        AppendJsonString(out, name);
    }
    out += "]}";
    return out;
}

}  // namespace

// The window model's answer to an event, as JSON: `event` the event's number (kEvents, its names
// and numbers told by fendu_window_names), `value` a box's number (1 .. 4, Text1 .. Text4) or a
// type's index in the catalogue, the text the `length` input bytes, `focus` the box that holds the
// keyboard focus, 0 for none. The answer holds the effects in order and the chosen types' indices
// (or null), and for the start the catalogue; 0 bytes for an event, box or type that does not
// exist.
extern "C" __attribute__((export_name("fendu_window"))) std::uint32_t FenduWindow(
    std::uint32_t event, std::uint32_t value, std::uint32_t focus, std::uint32_t length) {
    const std::optional<std::string_view> text = Input(length);
    const std::optional<std::string> answer =
        text && event < kEvents.size() ? kEvents[event].second(value, BoxOf(focus), *text)
                                       : std::nullopt;
    return Answer(answer ? *answer : std::string());
}

// The events' names in the order of their numbers and the kinds of effect, as JSON:
// {"events":["start","textChanged",...],"effects":["write",...]}.
extern "C" __attribute__((export_name("fendu_window_names"))) std::uint32_t FenduWindowNames() {
    return Answer(Names());
}
