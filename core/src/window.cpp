#include "fendu/window.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace fendu {
namespace {

// clang-format off
constexpr TcDataBlock kTcDataBlocks[] = {
    {"S", "铂铑10-铂",   "旧称:LB-3",  "-50  1799.9℃", "-0.236  19.168mV", 0},
    {"R", "铂铑13-铂",   "",           "-50  1775.1℃", "-0.227  21.192mV", 0},
    {"B", "铂铑30-铂铑6", "旧称:LL-2",  "50  1820℃",    "0.001  13.820mV",  2},
    {"K", "镍铬-镍硅",   "旧称：EU-2", "-150  1372℃",  "-4.917  54.873mV", 2},
    {"N", "镍铬硅-镍硅", "",           "-200  1372℃",  "-3.991  50.084mV", 2},
    {"E", "镍铬-铜镍",   "",           "-270  1000℃",  "-9.835  76.372mV", 2},
    {"J", "铁-铜镍",     "",           "-210  1200℃",  "-8.095  69.553mV", 2},
    {"T", "铜-铜镍",     "旧称:CK",    "-270  400℃",   "-6.258  20.872mV", 3},
};
// clang-format on
static_assert(std::size(kTcDataBlocks) == kTcTypes.size());
static_assert([] {
    for (TcType type : kTcTypes)
        if (kTcDataBlocks[static_cast<std::size_t>(type)].letter != TypeData(type).name)
            return false;
    return true;
}());

constexpr std::string_view kOutOfRangeSaid = "超出使用范围，已清空";

// What a screen reader hears when a box's partner shows a result: "<what> <text> <unit>".
struct Spoken {
    std::string_view what;
    std::string_view unit;
};

// Per entry box, what its partner shows.
constexpr std::array<Spoken, 4> kSpoken = {{
    {"热电势", "mV"},
    {"热电偶温度", "℃"},
    {"热电阻阻值", "Ω"},
    {"热电阻温度", "℃"},
}};

std::size_t IndexOf(Box box) { return static_cast<std::size_t>(box); }

bool IsThermocoupleBox(Box box) { return box == Box::kTcCelsius || box == Box::kTcEmf; }

Direction DirectionOf(Box box) {
    return box == Box::kTcCelsius || box == Box::kRtdCelsius ? Direction::kForward
                                                             : Direction::kReverse;
}

}  // namespace

Box PartnerOf(Box box) {
    switch (box) {
        case Box::kTcCelsius:
            return Box::kTcEmf;
        case Box::kTcEmf:
            return Box::kTcCelsius;
        case Box::kRtdCelsius:
            return Box::kRtdOhms;
        case Box::kRtdOhms:
            break;
    }
    return Box::kRtdCelsius;
}

const TcDataBlock& DataBlockOf(TcType type) {
    return kTcDataBlocks[static_cast<std::size_t>(type)];
}

std::string SpokenRange(std::string_view range) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!range.empty() && blank(range.front())) range.remove_prefix(1);
    while (!range.empty() && blank(range.back())) range.remove_suffix(1);
    std::string phrase;
    for (std::size_t i = 0; i < range.size();) {
        if (!blank(range[i])) {
            phrase += range[i++];
            continue;
        }
        std::size_t run = 0;
        while (blank(range[i + run])) ++run;  // the range ends in a non-blank
        phrase += run >= 2 ? " 至 " : " ";
        i += run;
    }
    return phrase;
}

// One event's run: the focus it came with, which every nested run shares, and the effects so far.
struct Window::Run {
    std::optional<Box> focus;
    Effects effects;
};

Window::Window() : texts_{"0", "0.000", "0", "0.000"} {}

const std::string& Window::Text(Box box) const { return texts_[IndexOf(box)]; }

Effects Window::Start() {
    Run run{std::nullopt, {}};
    data_block_ = TcType::K;
    run.effects.push_back({Effect::Kind::kDataBlock, {}, {}, TcType::K});
    Effects selected = RtdChosen(RtdType::Pt100, std::nullopt);
    std::move(selected.begin(), selected.end(), std::back_inserter(run.effects));
    return std::move(run.effects);
}

Effects Window::TextChanged(Box box, std::string_view text, std::optional<Box> focus) {
    Run run{focus, {}};
    texts_[IndexOf(box)] = std::string(text);
    Changed(run, box);
    return std::move(run.effects);
}

Effects Window::TcChosen(TcType type, std::optional<Box> focus) {
    Run run{focus, {}};
    tc_ = type;
    data_block_ = type;
    run.effects.push_back({Effect::Kind::kDataBlock, {}, {}, type});
    CarryOut(run, ConvertEntry(type, Direction::kForward, Text(Box::kTcCelsius)), Box::kTcCelsius);
    return std::move(run.effects);
}

Effects Window::RtdChosen(RtdType type, std::optional<Box> focus) {
    Run run{focus, {}};
    rtd_ = type;
    Write(run, Box::kRtdCelsius, "0");
    Write(run, Box::kRtdOhms, std::string(TypeData(type).nominal_text));
    return std::move(run.effects);
}

// The change handler of a box: the chosen type (a thermocouple box without one brings the
// choose-type notice, a resistance-thermometer box without one does nothing), the entry's answer,
// and the focus guard, which an empty entry's fixed text passes.
void Window::Changed(Run& run, Box box) {
    std::optional<Sensor> type;
    if (IsThermocoupleBox(box)) {
        if (!tc_) {
            run.effects.push_back({Effect::Kind::kNotice, {}, std::string(kChooseTypeMessage)});
            return;
        }
        type = *tc_;
    } else {
        if (!rtd_) return;
        type = *rtd_;
    }
    const BoxUpdate update = ConvertEntry(*type, DirectionOf(box), Text(box));
    if (update.from_empty_entry || run.focus == box) CarryOut(run, update, box);
}

// Out of range empties the entry box and opens the notice; otherwise the partner box receives the
// writes in order, and every converted value's general text becomes the result text.
void Window::CarryOut(Run& run, const BoxUpdate& update, Box entry) {
    if (update.whole_degrees) current_value_ = *update.whole_degrees;
    switch (update.kind) {
        case BoxUpdate::Kind::kOutOfRange:
            Write(run, entry, {});
            Say(run, entry, true);
            run.effects.push_back({Effect::Kind::kNotice, {}, std::string(kOutOfRangeMessage)});
            break;
        case BoxUpdate::Kind::kWrite:
            for (const BoxWrite& write : update.writes) {
                if (write.general_text) result_text_ = *write.general_text;
                Write(run, PartnerOf(entry), write.text);
            }
            Say(run, entry, false);
            break;
        case BoxUpdate::Kind::kNothing:
            break;
    }
}

// The write, then, if it changed the text, the box's change handler inside it.
void Window::Write(Run& run, Box box, std::string text) {
    const Effect::Kind kind = text.empty() ? Effect::Kind::kEmpty : Effect::Kind::kWrite;
    run.effects.push_back({kind, box, text});
    std::string& shown = texts_[IndexOf(box)];
    if (shown == text) return;
    shown = std::move(text);
    Changed(run, box);
}

// Only for the box the user is typing in: it holds the focus.
void Window::Say(Run& run, Box entry, bool out_of_range) {
    if (run.focus != entry) return;
    if (out_of_range) {
        run.effects.push_back({Effect::Kind::kSay, entry, std::string(kOutOfRangeSaid)});
        return;
    }
    const std::string& shown = Text(PartnerOf(entry));
    if (shown.empty()) return;
    const Spoken& spoken = kSpoken[IndexOf(entry)];
    std::string message(spoken.what);
    message += ' ';
    message += shown;
    message += ' ';
    message += spoken.unit;
    run.effects.push_back({Effect::Kind::kSay, entry, std::move(message)});
}

}  // namespace fendu
