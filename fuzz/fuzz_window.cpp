// Any sequence of a user's actions on the window model: keys typed into a box, whole texts pasted,
// a box changed while another control holds the focus, types chosen. A face applies every effect
// as the window does. Invariants: no crash; the face shows what the model holds after every
// event; an event's effects are few (the nested runs end); the box the user types into keeps
// what was typed, unless its entry was out of range, when it is empty as the notice opens and
// the notice is the event's last effect; at most one notice an event; every write but an
// emptying is numeric text; a screen reader hears only about the box that holds the focus.
//
// Input: a byte an action (its low three bits) with the bytes it takes after it: a key (one byte
// of an alphabet of digits, signs, points, exponents, blanks and Backspace), a paste (a length
// byte and that many bytes, as they are), a type's index.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "fendu/window.h"
#include "fuzz_check.h"

namespace {

using fendu::Box;
using fendu::Effect;
using fendu::Effects;

// The keys: digits, the signs and points in ASCII and full width, the exponent letters, blanks,
// a letter, and Backspace (the empty key).
constexpr std::array<std::string_view, 24> kKeys = {"0",      "1",  "2",  "3",  "4",  "5", "6", "7",
                                                    "8",      "9",  "-",  "+",  ".",  "e", "E", " ",
                                                    "\u3000", "。", "．", "－", "１", "a", "9", ""};

// The events of one action of any size stay well within this many effects.
constexpr std::size_t kMostEffects = 8;

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool empty() const { return at >= size; }
    std::uint8_t Next() { return empty() ? 0 : data[at++]; }
};

std::size_t IndexOf(Box box) { return static_cast<std::size_t>(box); }

class Face {
public:
    Face() { Apply(window_.Start(), std::nullopt, std::nullopt); }

    // The box's text changed to `text`, `focus` holding the focus; `typed`: by the user in it.
    void Change(Box box, const std::string& text, std::optional<Box> focus) {
        boxes_[IndexOf(box)] = text;
        Apply(window_.TextChanged(box, text, focus), focus,
              focus == box ? std::optional(box) : std::nullopt);
        if (focus == box && !out_of_range_) {
            FENDU_CHECK(window_.Text(box) == text, "the typed entry was lost",
                        "typed \"" + text + "\", the box holds \"" + window_.Text(box) + "\"");
        }
    }
    void ChooseTc(fendu::TcType type) {
        Apply(window_.TcChosen(type, std::nullopt), std::nullopt, std::nullopt);
    }
    void ChooseRtd(fendu::RtdType type) {
        Apply(window_.RtdChosen(type, std::nullopt), std::nullopt, std::nullopt);
    }

    const std::string& Shown(Box box) const { return boxes_[IndexOf(box)]; }

private:
    void Apply(const Effects& effects, std::optional<Box> focus, std::optional<Box> typed) {
        FENDU_CHECK(effects.size() <= kMostEffects, "too many effects",
                    std::to_string(effects.size()) + " effects");
        out_of_range_ = false;
        int notices = 0;
        for (std::size_t i = 0; i < effects.size(); ++i) {
            const Effect& e = effects[i];
            switch (e.kind) {
                case Effect::Kind::kWrite:
                    FENDU_CHECK(fendu::IsNumeric(e.text), "a write that is not numeric", e.text);
                    boxes_[IndexOf(e.box)] = e.text;
                    break;
                case Effect::Kind::kEmpty:
                    FENDU_CHECK(e.text.empty(), "an emptying with a text", e.text);
                    boxes_[IndexOf(e.box)] = e.text;
                    break;
                case Effect::Kind::kNotice:
                    ++notices;
                    FENDU_CHECK(notices == 1, "two notices in one event", e.text);
                    FENDU_CHECK(i + 1 == effects.size(), "an effect after the notice", e.text);
                    if (e.text == fendu::kOutOfRangeMessage && typed) {
                        FENDU_CHECK(Shown(*typed).empty(), "the notice opens on a full box",
                                    Shown(*typed));
                        out_of_range_ = true;
                    }
                    break;
                case Effect::Kind::kDataBlock:
                    break;
                case Effect::Kind::kSay:
                    FENDU_CHECK(focus == e.box, "said about a box without the focus", e.text);
                    break;
            }
        }
        for (Box box : fendu::kBoxes) {
            FENDU_CHECK(Shown(box) == window_.Text(box), "the face and the model differ",
                        "face \"" + Shown(box) + "\", model \"" + window_.Text(box) + "\"");
        }
    }

    fendu::Window window_;
    std::array<std::string, 4> boxes_{"0", "0.000", "0", "0.000"};
    bool out_of_range_ = false;  // the last event emptied the typed box and opened the notice
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    Face face;
    while (!in.empty()) {
        const std::uint8_t action = in.Next();
        const Box box = fendu::kBoxes[(action >> 3) % 4];
        switch (action & 7) {
            case 0:
            case 1:
            case 2: {  // a key typed at the end of the box's text, the box holding the focus
                const std::string_view key = kKeys[in.Next() % kKeys.size()];
                std::string text = face.Shown(box);
                if (key.empty()) {
                    // Backspace takes the last code point.
                    while (!text.empty() &&
                           (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
                        text.pop_back();
                    if (!text.empty()) text.pop_back();
                } else {
                    text += key;
                }
                if (text != face.Shown(box)) face.Change(box, text, box);
                break;
            }
            case 3: {  // a paste over the whole text: any bytes
                const std::size_t length = in.Next() % 40;
                std::string text;
                for (std::size_t i = 0; i < length && !in.empty(); ++i)
                    text += static_cast<char>(in.Next());
                if (text != face.Shown(box)) face.Change(box, text, box);
                break;
            }
            case 4: {  // the text changed while another control, or another box, holds the focus
                const std::uint8_t where = in.Next() % 5;
                const std::optional<Box> focus =
                    where == 4 ? std::nullopt : std::optional(fendu::kBoxes[where]);
                const std::string text = std::string(kKeys[in.Next() % kKeys.size()]);
                if (text != face.Shown(box)) face.Change(box, text, focus);
                break;
            }
            case 5:
            case 6:
                face.ChooseTc(fendu::kTcTypes[in.Next() % fendu::kTcTypes.size()]);
                break;
            default:
                face.ChooseRtd(fendu::kRtdTypes[in.Next() % fendu::kRtdTypes.size()]);
                break;
        }
    }
    return 0;
}
