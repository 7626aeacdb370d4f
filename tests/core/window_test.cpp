// The window's rules on the model alone, driven as a user drives the window: the typing, the two
// notices, the type changes and the empty entries, and the effects of every event in their order.
// A small face applies the effects as the window does, so a check sees what the window shows at
// each moment, the boxes at the moment a notice opens included.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fendu/window.h"

namespace fendu {

// Failures name the effects.
inline constexpr const char* kKindNames[] = {"write", "empty", "notice", "data block", "say"};
void PrintTo(const Effect& e, std::ostream* out) {
    *out << kKindNames[static_cast<int>(e.kind)] << " box " << static_cast<int>(e.box) << " \""
         << e.text << "\" type " << TypeData(e.type).name;
}

}  // namespace fendu

namespace fendu::test {
namespace {

using Kind = Effect::Kind;

constexpr Box kCelsius = Box::kTcCelsius;
constexpr Box kEmf = Box::kTcEmf;
constexpr Box kRtdCelsius = Box::kRtdCelsius;
constexpr Box kOhms = Box::kRtdOhms;

const std::string kOut(kOutOfRangeMessage);
const std::string kChoose(kChooseTypeMessage);

// A notice and what the four boxes showed when it opened.
struct SeenNotice {
    std::string message;
    std::array<std::string, 4> boxes;
};

// The model and a face that carries out its effects, with the user's actions on it. Typing goes
// key by key into the focused box, a code point a key, each key one change; the type list and
// the radio buttons take the focus when used.
class User {
public:
    User() { Apply(window.Start()); }

    void Choose(TcType type) {
        focus = std::nullopt;
        Apply(window.TcChosen(type, focus));
    }
    void Click(RtdType type) {
        focus = std::nullopt;
        Apply(window.RtdChosen(type, focus));
    }
    // Focuses the box, empties it and types the text.
    void Type(Box box, std::string_view text) {
        Clear(box);
        Keys(text);
    }
    // Focuses the box and empties it with one key.
    void Clear(Box box) {
        focus = box;
        if (!Shown(box).empty()) Change(box, "");
    }
    // Keys typed at the end of the focused box's text.
    void Keys(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            std::size_t end = i + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                ++end;
            Change(*focus, Shown(*focus) + std::string(text.substr(i, end - i)));
            i = end;
        }
    }
    // Replaces the box's whole text with `text` in one change, as a paste does, the focus where it
    // is.
    void Replace(Box box, std::string_view text) { Change(box, text); }

    const std::string& Shown(Box box) const { return boxes[static_cast<std::size_t>(box)]; }
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const SeenNotice& n : notices) messages.push_back(n.message);
        return messages;
    }

    Window window;
    std::optional<Box> focus;
    std::array<std::string, 4> boxes{"0", "0.000", "0", "0.000"};
    std::optional<TcType> data_block;
    std::vector<SeenNotice> notices;
    std::vector<std::string> said;
    Effects last;  // the effects of the last event

private:
    void Change(Box box, std::string_view text) {
        boxes[static_cast<std::size_t>(box)] = std::string(text);
        Apply(window.TextChanged(box, text, focus));
    }

    // As the window: the effects in order, and then the face shows what the model holds.
    void Apply(Effects effects) {
        for (const Effect& e : effects) {
            switch (e.kind) {
                case Kind::kWrite:
                case Kind::kEmpty:
                    boxes[static_cast<std::size_t>(e.box)] = e.text;
                    break;
                case Kind::kNotice:
                    notices.push_back({e.text, boxes});
                    break;
                case Kind::kDataBlock:
                    data_block = e.type;
                    break;
                case Kind::kSay:
                    said.push_back(e.text);
                    break;
            }
        }
        for (Box box : kBoxes) EXPECT_EQ(Shown(box), window.Text(box));
        EXPECT_EQ(data_block, window.ShownDataBlock());
        last = std::move(effects);
    }
};

Effect Write(Box box, std::string text) { return {Kind::kWrite, box, std::move(text)}; }
Effect Empty(Box box) { return {Kind::kEmpty, box, {}}; }
Effect Notice(const std::string& message) { return {Kind::kNotice, Box::kTcCelsius, message}; }
Effect Say(Box box, std::string text) { return {Kind::kSay, box, std::move(text)}; }
Effect DataBlock(TcType type) { return {Kind::kDataBlock, Box::kTcCelsius, {}, type}; }

// --- The start and the effects of one event, in order
// ---------------------------------------------

TEST(Window, StartShowsKAndSelectsPt100WithoutConverting) {
    Window window;
    EXPECT_EQ(window.ShownDataBlock(), std::nullopt);
    const Effects start = window.Start();
    // "0" is already in the box: written all the same, and raising no change.
    EXPECT_EQ(start,
              (Effects{DataBlock(TcType::K), Write(kRtdCelsius, "0"), Write(kOhms, "100.000")}));
    EXPECT_EQ(window.ChosenTc(), std::nullopt);
    EXPECT_EQ(window.ChosenRtd(), RtdType::Pt100);
    EXPECT_EQ(window.Text(kCelsius), "0");
    EXPECT_EQ(window.Text(kEmf), "0.000");
    EXPECT_EQ(window.ResultText(), "");
    EXPECT_EQ(window.CurrentValue(), 0.0);
}

// Every event's effects, nested runs included: a write runs the written box's handler inside it,
// which stops at the focus guard unless an empty entry's fixed text is written.
TEST(Window, EffectsComeInTheWindowsOrder) {
    User u;
    u.Choose(TcType::K);
    // "0" converts to the "0.000" already shown: written, and raising no change.
    EXPECT_EQ(u.last, (Effects{DataBlock(TcType::K), Write(kEmf, "0.000")}));
    u.Type(kCelsius, "100");
    EXPECT_EQ(u.last, (Effects{Write(kEmf, "4.095"), Say(kCelsius, "热电势 4.095 mV")}));
    EXPECT_EQ(u.window.ResultText(), " 4.095");
    EXPECT_EQ(u.window.CurrentValue(), 100.0);

    u.Keys("0");  // 1000
    u.Keys("0");  // 10000: emptied, then the notice
    EXPECT_EQ(u.last,
              (Effects{Empty(kCelsius), Say(kCelsius, "超出使用范围，已清空"), Notice(kOut)}));
    EXPECT_EQ(u.window.CurrentValue(), 10000.0);  // read before the range check

    // The list holds the focus: nothing is said.
    u.Type(kCelsius, "1000");
    u.Choose(TcType::T);
    EXPECT_EQ(u.last, (Effects{DataBlock(TcType::T), Empty(kCelsius), Notice(kOut)}));

    // An emptied RTD box brings its partner's fixed text, inside the emptying, before the notice.
    u.Click(RtdType::Pt10);
    EXPECT_EQ(u.last, (Effects{Write(kRtdCelsius, "0"), Write(kOhms, "10.000")}));
    u.Type(kRtdCelsius, "850.00");
    u.Keys("1");
    EXPECT_EQ(u.last, (Effects{Empty(kRtdCelsius), Write(kOhms, "10.000"),
                               Say(kRtdCelsius, "热电阻阻值 10.000 Ω"),
                               Say(kRtdCelsius, "超出使用范围，已清空"), Notice(kOut)}));

    // Two matching segments: both writes, the later stays; one announcement after them.
    u.Click(RtdType::Pt1000);
    u.Type(kRtdCelsius, "150");
    EXPECT_EQ(u.last, (Effects{Write(kOhms, "1573.278"), Write(kOhms, "1573.252"),
                               Say(kRtdCelsius, "热电阻阻值 1573.252 Ω")}));
    EXPECT_EQ(u.window.ResultText(), " 1573.252");
}

TEST(Window, AnnouncesEachBoxWithItsPartnersWordsAndUnit) {
    User u;
    u.Choose(TcType::K);
    u.Type(kEmf, "4.096");
    EXPECT_EQ(u.said.back(), "热电偶温度 99.72 ℃");
    u.Type(kOhms, "138.51");
    EXPECT_EQ(u.said.back(), "热电阻温度 99.990 ℃");
    u.Type(kRtdCelsius, "150");
    EXPECT_EQ(u.said.back(), "热电阻阻值 157.330 Ω");
    u.Type(kCelsius, "20");
    EXPECT_EQ(u.said.back(), "热电势 0.800 mV");
}

// The nested runs take the event's focus: a box changed while its partner holds the focus (a
// screen reader setting its text) brings the partner's fixed text, and the partner, holding the
// focus, converts it back.
TEST(Window, NestedRunsShareTheFocusOfTheEvent) {
    Window window;
    window.Start();
    // The partner already shows the fixed text: the write changes nothing and raises no change,
    // so the partner, though it holds the focus, converts nothing back.
    EXPECT_EQ(window.TextChanged(kRtdCelsius, "", kOhms), Effects{Write(kOhms, "100.000")});
    EXPECT_EQ(window.Text(kRtdCelsius), "");
    window.TextChanged(kOhms, "119.4", kOhms);
    ASSERT_EQ(window.Text(kRtdCelsius), "50.000");
    const Effects effects = window.TextChanged(kRtdCelsius, "", kOhms);
    EXPECT_EQ(effects, (Effects{Write(kOhms, "100.000"), Write(kRtdCelsius, "-0.010"),
                                Say(kOhms, "热电阻温度 -0.010 ℃")}));
}

// --- Typing -------------------------------------------------------------------------------------

struct TypingCase {
    const char* name;
    Sensor type;
    Box box;
    const char* typed;
    const char*
        partner;         // what the partner then shows; nullptr: what it showed before the last key
    const char* result;  // the result text; nullptr: not checked
    bool out_of_range;   // the last key brings the notice and empties the box
};

TEST(Window, TypingConvertsIntoThePartner) {
    const TypingCase cases[] = {
        {"K 100", TcType::K, kCelsius, "100", "4.095", " 4.095", false},
        {"full-width 100 with K", TcType::K, kCelsius, "１００", "4.095", nullptr, false},
        {"full-width -0.5 mV with T", TcType::T, kEmf, "－０．５", "-13.19", nullptr, false},
        {"ideographic blank before 7", TcType::K, kCelsius, "\u3000７", "0.278", nullptr, false},
        // "。" is the point of Chinese punctuation; 13.5 rounds to 14, 13 would give 0.518.
        {"ideographic point 13。5", TcType::K, kCelsius, "13。5", "0.558", nullptr, false},
        {"ideographic point 0。5 mV", TcType::K, kEmf, "0。5", "14.79", nullptr, false},
        {"one point at most 1。2．3", TcType::K, kEmf, "1。2．3", "30.82", nullptr, false},
        {"3e9 has no whole number", TcType::K, kCelsius, "3e9", "0.119", nullptr, true},
        {"-3e9 has no whole number", TcType::K, kCelsius, "-3e9", "-0.118", nullptr, true},
        {"B 0 to 49 writes nothing", TcType::B, kCelsius, "49", "0.000", nullptr, false},
        {"B 50 fixed text", TcType::B, kCelsius, "50", "0.002", "", false},
        {"K 4.096 mV", TcType::K, kEmf, "4.096", "99.72", " 99.72", false},
        // The first segment of E, T, N and B inverts the type's forward rows.
        {"E -0.059 mV", TcType::E, kEmf, "-0.059", "-1.03", nullptr, false},
        {"E 0 mV", TcType::E, kEmf, "0", "0.00", " 0", false},
        {"T -1.264 mV", TcType::T, kEmf, "-1.264", "-34.16", nullptr, false},
        {"N 2.774 mV", TcType::N, kEmf, "2.774", "100.00", nullptr, false},
        {"B 0.001 mV", TcType::B, kEmf, "0.001", "46.82", nullptr, false},
        {"B 0.5 mV passes 0 silently", TcType::B, kEmf, "0.5", "321.28", nullptr, false},
        {"abc converts nothing", TcType::K, kCelsius, "abc", "0.000", nullptr, false},
        {"K 1400 keeps 140's", TcType::K, kCelsius, "1400", "5.733", " 5.733", true},
        {"T 20.8721 mV", TcType::T, kEmf, "20.8721", "400.00", nullptr, true},
        {"Pt100 100 ohm floors to -0.010", RtdType::Pt100, kOhms, "100", "-0.010", "-0.01", false},
        {"Pt100 138.51 ohm", RtdType::Pt100, kOhms, "138.51", "99.990", " 99.99", false},
        {"BA2 100 ohm, second segment stays", RtdType::BA2, kOhms, "100", "-0.010", "-0.01", false},
        {"BA1 63.986 ohm, the inverse stays", RtdType::BA1, kOhms, "63.986", "100.000", " 100",
         false},
        {"Pt10 10 ohm", RtdType::Pt10, kOhms, "10", "0.000", " 0", false},
        {"Pt10 10.001 ohm", RtdType::Pt10, kOhms, "10.001", "0.030", " 0.03", false},
        {"Pt10 39.048 ohm upper end", RtdType::Pt10, kOhms, "39.048", "844.960", " 844.96", false},
        {"Pt100 -200 floors to 18.520", RtdType::Pt100, kRtdCelsius, "-200", "18.520", " 18.52",
         false},
        {"Pt1000 150, second segment stays", RtdType::Pt1000, kRtdCelsius, "150", "1573.252",
         " 1573.252", false},
        {"Pt10 -0.001", RtdType::Pt10, kRtdCelsius, "-0.001", "9.999", " 9.999", false},
        // "。" is the point of Chinese punctuation: 12。5 is 12.5, not 12 (52.571).
        {"Cu50 12。5", RtdType::Cu50, kRtdCelsius, "12。5", "52.678", " 52.678", false},
        {"Cu50 52。68 ohm", RtdType::Cu50, kOhms, "52。68", "12.500", " 12.5", false},
        {"Pt10 0 ohm, lower bound excluded", RtdType::Pt10, kOhms, "0", "-200.000", nullptr, true},
        {"Pt100 332.792 ohm", RtdType::Pt100, kOhms, "332.792", "-200.000", nullptr, true},
        {"Cu50 116.428 ohm", RtdType::Cu50, kOhms, "116.428", "-50.000", nullptr, true},
        {"Pt800 3124 ohm keeps 312's", RtdType::Pt800, kOhms, "3124", nullptr, nullptr, true},
        {"Pt10 850.001 C", RtdType::Pt10, kRtdCelsius, "850.001", "10.000", nullptr, true},
        {"Cu50 151 C", RtdType::Cu50, kRtdCelsius, "151", "50.000", nullptr, true},
        {"G53 151 C keeps 15's", RtdType::G53, kRtdCelsius, "151", nullptr, nullptr, true},
        {"Pt100 minus 201 C", RtdType::Pt100, kRtdCelsius, "-201", "100.000", nullptr, true},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        User u;
        if (std::holds_alternative<TcType>(c.type)) {
            u.Choose(std::get<TcType>(c.type));
        } else {
            u.Click(std::get<RtdType>(c.type));
        }
        const std::string_view typed(c.typed);
        std::size_t last_key = typed.size() - 1;
        while ((static_cast<unsigned char>(typed[last_key]) & 0xC0) == 0x80) --last_key;
        u.Type(c.box, typed.substr(0, last_key));
        const Box partner = PartnerOf(c.box);
        const std::string before = u.Shown(partner);
        u.Keys(typed.substr(last_key));
        EXPECT_EQ(u.Shown(partner), c.partner ? c.partner : before);
        if (c.result) {
            EXPECT_EQ(u.window.ResultText(), c.result);
        }
        if (c.out_of_range) {
            ASSERT_EQ(u.Messages(), std::vector<std::string>{kOut});
            EXPECT_EQ(u.notices[0].boxes[static_cast<std::size_t>(c.box)], "");
            EXPECT_EQ(u.notices[0].boxes[static_cast<std::size_t>(partner)], u.Shown(partner));
            EXPECT_EQ(u.Shown(c.box), "");
        } else {
            EXPECT_TRUE(u.notices.empty());
            EXPECT_EQ(u.Shown(c.box), c.typed);
        }
        EXPECT_EQ(u.focus, c.box);
    }
}

// Before a type is chosen every change of either thermocouple box brings the notice, the
// emptying included, whether the box holds the focus or not; the boxes keep what was typed.
TEST(Window, ChooseTypeNoticeOnEveryChange) {
    for (const Box box : {kCelsius, kEmf}) {
        User u;
        u.Type(box, "1.5");
        EXPECT_EQ(u.Messages(), std::vector<std::string>(4, kChoose));  // "", "1", "1.", "1.5"
        EXPECT_EQ(u.Shown(box), "1.5");
        EXPECT_EQ(u.Shown(PartnerOf(box)), box == kCelsius ? "0.000" : "0");
        EXPECT_EQ(u.window.TextChanged(box, "2", std::nullopt), Effects{Notice(kChoose)});
    }
    // No resistance thermometer selected is silent; none is before the start.
    Window window;
    EXPECT_EQ(window.TextChanged(kRtdCelsius, "100", kRtdCelsius), Effects{});
}

// --- Type changes -------------------------------------------------------------------------------

struct TypeChangeCase {
    const char* name;
    std::optional<TcType> first;  // chosen before typing
    const char* typed;
    TcType second;
    const char* celsius;
    const char* emf;
    bool out_of_range;
};

// A type chosen with a temperature in the Celsius box converts it again, without a focus test.
TEST(Window, TypeChangeConvertsTheCelsiusEntryAgain) {
    const TypeChangeCase cases[] = {
        {"20 then K", std::nullopt, "20", TcType::K, "20", "0.800", false},
        {"K 20 then B, no B segment", TcType::K, "20", TcType::B, "20", "0.800", false},
        {"K 1000 then T, out of range", TcType::K, "1000", TcType::T, "", "41.268", true},
        {"K 50 then B, fixed text", TcType::K, "50", TcType::B, "50", "0.002", false},
        {"12.5 then K converts 12", std::nullopt, "12.5", TcType::K, "12.5", "0.478", false},
        {"0 then N", std::nullopt, "0", TcType::N, "0", "0.000", false},
        {"K empty then S, labels only", TcType::K, "", TcType::S, "", "0.000", false},
        {"K abc then J, labels only", TcType::K, "abc", TcType::J, "abc", "0.000", false},
        {"3e9 then K, no whole number", std::nullopt, "3e9", TcType::K, "", "0.000", true},
        {"S 1799.4 then R, 1799 beyond R", TcType::S, "1799.4", TcType::R, "", "19.168", true},
    };
    for (const TypeChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        User u;
        if (c.first) u.Choose(*c.first);
        u.Type(kCelsius, c.typed);
        u.notices.clear();
        u.Choose(c.second);
        EXPECT_EQ(u.Shown(kCelsius), c.celsius);
        EXPECT_EQ(u.Shown(kEmf), c.emf);
        EXPECT_EQ(u.data_block, c.second);
        EXPECT_EQ(u.window.ChosenTc(), c.second);
        if (c.out_of_range) {
            ASSERT_EQ(u.Messages(), std::vector<std::string>{kOut});
            EXPECT_EQ(u.notices[0].boxes[0], "");
        } else {
            EXPECT_TRUE(u.notices.empty());
        }
    }
}

TEST(Window, TypeChangeKeepsTheWholeDegreesItRead) {
    User u;
    u.Type(kCelsius, "12.5");
    u.Choose(TcType::K);
    EXPECT_EQ(u.window.CurrentValue(), 12.0);
    EXPECT_EQ(u.window.ResultText(), " 0.478");
}

// A button resets the pair to 0 degrees and the nominal resistance and converts nothing; the next
// temperature typed converts with the new type.
TEST(Window, RtdSelectionResetsThePair) {
    struct Case {
        RtdType type;
        const char* nominal;
        const char* celsius;
        const char* ohms;
    };
    const Case cases[] = {
        {RtdType::Pt10, "10.000", "-100", "6.226"},
        {RtdType::Pt100, "100.000", "-100", "60.263"},
        {RtdType::Pt1000, "1000.000", "760", "3636.666"},
        {RtdType::Cu10, "10.000", "25", "11.071"},
        {RtdType::Cu50, "50.000", "150", "82.141"},
        {RtdType::Cu100, "100.000", "150", "164.263"},
        {RtdType::BA1, "46.000", "400", "114.716"},
        {RtdType::BA2, "100.000", "650", "333.247"},
        {RtdType::G53, "53.000", "100", "75.684"},
        {RtdType::Pt500, "500.000", "850", "1952.405"},
        {RtdType::Pt800, "800.000", "-150", "317.764"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TypeData(c.type).name);
        User u;
        u.Type(kRtdCelsius, "300");  // Pt100: a result on view
        ASSERT_EQ(u.Shown(kOhms), "212.050");
        const std::string result_before = u.window.ResultText();
        u.Click(c.type);
        EXPECT_EQ(u.window.ChosenRtd(), c.type);
        EXPECT_EQ(u.last, (Effects{Write(kRtdCelsius, "0"), Write(kOhms, c.nominal)}));
        EXPECT_EQ(u.window.ResultText(), result_before);
        u.Type(kRtdCelsius, c.celsius);
        EXPECT_EQ(u.Shown(kOhms), c.ohms);
        EXPECT_TRUE(u.notices.empty());
    }
}

// --- Empty entries ------------------------------------------------------------------------------

// Emptying an RTD box puts a fixed text into its partner for the platinum and copper types, before
// any focus test, and leaves the partner alone for the others.
TEST(Window, EmptiedRtdBoxBringsItsFixedText) {
    struct Case {
        RtdType type;
        Box box;
        const char* typed;
        const char* partner;  // after the box is emptied
    };
    const Case cases[] = {
        {RtdType::Pt100, kRtdCelsius, "50", "100.000"},
        {RtdType::Cu10, kRtdCelsius, "25", "10.000"},
        {RtdType::BA1, kRtdCelsius, "400", "114.716"},
        {RtdType::Pt100, kOhms, "119.4", "-200.000"},
        {RtdType::Pt1000, kOhms, "1000", "-200.000"},
        {RtdType::Cu50, kOhms, "50", "-50.000"},
        {RtdType::G53, kOhms, "64.346", "50.000"},
        {RtdType::Pt800, kOhms, "800", "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TypeData(c.type).name) + " " + c.typed);
        User u;
        u.Click(c.type);
        u.Type(c.box, c.typed);
        u.Clear(c.box);
        EXPECT_EQ(u.Shown(PartnerOf(c.box)), c.partner);
        EXPECT_TRUE(u.notices.empty());
        // Also while another control holds the focus: the fixed text needs none.
        u.Type(c.box, c.typed);
        u.focus = std::nullopt;
        u.Replace(c.box, "");
        EXPECT_EQ(u.Shown(PartnerOf(c.box)), c.partner);
    }
}

// A write that leaves a box's text as it was is no change there, also where that box holds the
// focus: the type chosen again while the EMF box holds the focus writes the EMF box's own text,
// and it does not convert back over Text1. Another type's text is a change, and converts.
TEST(Window, AWriteOfTheShownTextRaisesNoChange) {
    User u;
    u.Choose(TcType::K);
    u.Type(kCelsius, "100");
    EXPECT_EQ(u.window.TcChosen(TcType::K, kEmf),
              (Effects{DataBlock(TcType::K), Write(kEmf, "4.095")}));
    EXPECT_EQ(u.window.Text(kCelsius), "100");
    EXPECT_EQ(u.window.TcChosen(TcType::E, kEmf),
              (Effects{DataBlock(TcType::E), Write(kEmf, "6.318"), Write(kCelsius, "99.98"),
                       Say(kEmf, "热电偶温度 99.98 ℃")}));
    EXPECT_EQ(u.window.Text(kCelsius), "99.98");
}

// A blank is not the empty text; in range but in no segment, the last result stays.
TEST(Window, BlankAndGapsKeepTheLastResult) {
    User u;
    u.Type(kOhms, "119.4");
    EXPECT_EQ(u.Shown(kRtdCelsius), "50.000");
    u.Replace(kOhms, " ");
    EXPECT_EQ(u.Shown(kRtdCelsius), "50.000");
    EXPECT_EQ(u.last, Effects{});

    u.Type(kOhms, "18.52");
    EXPECT_EQ(u.Shown(kRtdCelsius), "-200.010");
    u.Replace(kOhms, "18.5");  // below Pt100's first segment
    EXPECT_EQ(u.Shown(kRtdCelsius), "-200.010");
    u.Type(kOhms, "0");
    EXPECT_EQ(u.Shown(kRtdCelsius), "-200.000");  // from the emptying
    EXPECT_TRUE(u.notices.empty());
}

// --- The data block -----------------------------------------------------------------------------

TEST(Window, DataBlockOfEveryType) {
    // Which types name an old designation, and which tilde stands between the range numbers.
    const char* const with_old_name = "SBKT";
    for (TcType type : kTcTypes) {
        const TcDataBlock& block = DataBlockOf(type);
        SCOPED_TRACE(block.letter);
        EXPECT_EQ(block.letter, TypeData(type).name);
        EXPECT_EQ(!block.old_name.empty(),
                  std::string_view(with_old_name).find(block.letter) != std::string_view::npos);
        const int tilde = type == TcType::S || type == TcType::R ? 0 : type == TcType::T ? 3 : 2;
        EXPECT_EQ(block.tilde, tilde);
        EXPECT_TRUE(block.celsius_range.ends_with("℃"));
        EXPECT_TRUE(block.emf_range.ends_with("mV"));
        EXPECT_NE(block.celsius_range.find("  "), std::string_view::npos);
    }
    EXPECT_EQ(DataBlockOf(TcType::K).old_name, "旧称\uFF1AEU-2");  // a full-width colon
    EXPECT_EQ(DataBlockOf(TcType::B).celsius_range, "50  1820℃");
    EXPECT_EQ(DataBlockOf(TcType::B).emf_range, "0.001  13.820mV");
}

TEST(Window, SpokenRangeReadsTheTildeGap) {
    EXPECT_EQ(SpokenRange(DataBlockOf(TcType::K).celsius_range), "-150 至 1372℃");
    EXPECT_EQ(SpokenRange(DataBlockOf(TcType::S).emf_range), "-0.236 至 19.168mV");
    EXPECT_EQ(SpokenRange("  1 2   3  "), "1 2 至 3");  // one blank stays, the ends go
    EXPECT_EQ(SpokenRange(""), "");
}

}  // namespace
}  // namespace fendu::test
