// The window's rules, without a window: the four entry boxes, the chosen types, the thermocouple
// data block and the two window-level values, driven by the events a user makes and answering
// each with the effects a face (the Qt window, the page) carries out, in order.
//
//   Window w;
//   w.Start();                                       writes "0" into the RTD Celsius box, then
//                                                    "100.000" into the ohms box (Pt100)
//   w.TcChosen(TcType::K, std::nullopt);             the K data block
//   w.TextChanged(Box::kTcCelsius, "100", Box::kTcCelsius)
//                                                    writes "4.095" into the EMF box, then says
//                                                    "热电势 4.095 mV"
//   w.TextChanged(Box::kTcCelsius, "1400", Box::kTcCelsius)
//                                                    empties the Celsius box, says
//                                                    "超出使用范围，已清空", opens "超出使用范围！"
//
// A write raises the written box's change at once, inside the write, when it changes the box's
// text; that nested run takes the same focus as the event, so the box the user types in holds
// it and the partner's run stops at the focus guard: the box holds the focus, and its text is
// numeric. Nothing else keeps the two boxes of a pair from driving each other. Every write the
// rules make is an effect, also one that leaves a box's text as it was (it raises no change).
//
// A face reports each change of a box's text (typed, pasted, undone), except the writes it makes
// for the effects, which the model has already run; the thermocouple type the user chose; the
// resistance thermometer selected; and the start. With each event comes the box that holds the
// keyboard focus, none while another control holds it or before the window is shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fendu/boxes.h"
#include "fendu/catalogue.h"

namespace fendu {

// The four entry boxes, in the window's order: Text1 .. Text4.
enum class Box { kTcCelsius, kTcEmf, kRtdCelsius, kRtdOhms };

inline constexpr std::array<Box, 4> kBoxes = {Box::kTcCelsius, Box::kTcEmf, Box::kRtdCelsius,
                                              Box::kRtdOhms};

// The other box of the box's pair, which its conversions write.
Box PartnerOf(Box box);

// The thermocouple's data block beside the type list (Label18, Label4, Label5, Label6, Label7):
// the range texts carry two blanks between their numbers, where one of the three movable tildes
// Label8(0), Label8(2), Label8(3) stands. Display text only; no conversion reads it back.
struct TcDataBlock {
    std::string_view letter;
    std::string_view materials;
    std::string_view old_name;  // empty for R, N, E and J
    std::string_view celsius_range;
    std::string_view emf_range;
    int tilde;  // 0, 2 or 3: the tilde shown, the other two hidden
};

const TcDataBlock& DataBlockOf(TcType type);

// A range text of the data block as a screen reader says it: trimmed, the blanks where a tilde
// stands read as " 至 " ("-150  1372" gives "-150 至 1372").
std::string SpokenRange(std::string_view range);

// The texts the window shows for its notices.
inline constexpr std::string_view kOutOfRangeMessage = "超出使用范围！";
inline constexpr std::string_view kChooseTypeMessage = "请选择热电偶类型！";

// One thing a face does, in the order the effects come.
struct Effect {
    enum class Kind {
        kWrite,      // `box` now shows `text`
        kEmpty,      // `box` is emptied: its entry was out of range
        kNotice,     // the modal notice with the message `text`, closed by the user
        kDataBlock,  // the data block of `type`
        kSay,        // a screen reader hears `text` about `box`, where the user types
    };
    Kind kind = Kind::kWrite;
    Box box = Box::kTcCelsius;
    std::string text;
    TcType type = TcType::K;

    bool operator==(const Effect&) const = default;
};

using Effects = std::vector<Effect>;

class Window {
public:
    // The window as designed, before the start: "0", "0.000", "0", "0.000", no type chosen, the
    // data block empty.
    Window();

    // The start: the type K data block, then Pt100 selected. Comes before the window is shown.
    Effects Start();

    // The box's text has changed to `text`; its change handler runs.
    Effects TextChanged(Box box, std::string_view text, std::optional<Box> focus);
    // A thermocouple type chosen in the list: its data block, then the Celsius entry again with
    // the new type, without a focus test.
    Effects TcChosen(TcType type, std::optional<Box> focus);
    // A resistance thermometer selected: the pair goes back to 0 degrees and the nominal
    // resistance; nothing is converted.
    Effects RtdChosen(RtdType type, std::optional<Box> focus);

    const std::string& Text(Box box) const;
    std::optional<TcType> ChosenTc() const { return tc_; }
    std::optional<RtdType> ChosenRtd() const { return rtd_; }
    std::optional<TcType> ShownDataBlock() const { return data_block_; }
    // The window-level values: the whole degrees last read from the thermocouple Celsius box,
    // and the general text of the last result shown.
    double CurrentValue() const { return current_value_; }
    const std::string& ResultText() const { return result_text_; }

private:
    struct Run;

    void Changed(Run& run, Box box);
    void CarryOut(Run& run, const BoxUpdate& update, Box entry);
    void Write(Run& run, Box box, std::string text);
    void Say(Run& run, Box entry, bool out_of_range);

    std::array<std::string, 4> texts_;
    std::optional<TcType> tc_;
    std::optional<RtdType> rtd_;
    std::optional<TcType> data_block_;
    double current_value_ = 0.0;
    std::string result_text_;
};

}  // namespace fendu
