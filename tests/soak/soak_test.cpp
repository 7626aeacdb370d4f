// A soak of the real window: a long seeded run of random user actions, each one checked against
// the test's own model of the four boxes; a long session of typed entries with the memory it
// takes; and pastes of 100,000 characters into every box.
//
// The model knows what the user typed (keys, Backspace, select-all, the cursor, pastes, all within
// the box's maximum length) and, from the type ranges and the gaps between segments alone, which
// outcome the new text calls for: a notice, an emptied box, a partner box written with its display
// pattern, or nothing. It never computes a converted value: the conversions have tests of their
// own, with exact texts.
//
// FENDU_SOAK_SEED replays a run: the seed is printed at the start and in every failure.
// FENDU_SOAK_ACTIONS sets the number of actions (30000).
// FENDU_SOAK_KEYSTROKES sets the length of the long session (24000); 240000 is a day's typing and
// more, the length at which bench/README.md gives the session's memory curve.
// A long run sets its own function time-out to match (see SoakTest::initMain).
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#include "number_grammar.h"
#include "window_fixture.h"

namespace {

// --- What the window promises, by type -----------------------------------------------------------

// A thermocouple type: its accepted temperatures (whole degrees after rounding) and EMFs, and where
// an accepted entry lies in no segment and writes nothing.
struct TcLimits {
    const char* letter;
    double t_lowest, t_highest;  // degrees Celsius, both accepted
    double e_lowest, e_highest;  // millivolts, both accepted
    double t_written_from;       // whole degrees below this write nothing
    double e_written_from;       // EMFs below this write nothing
};

constexpr double kAll = -1e9;

// clang-format off
constexpr TcLimits kTc[] = {
    {"S",  -50, 1799.9, -0.236, 19.168, kAll, kAll},
    {"R",  -50, 1775.1, -0.227, 21.192, kAll, kAll},
    {"B",    0, 1820,    0,     13.82,  50,   0.001},
    {"K", -150, 1372,   -4.917, 54.873, kAll, kAll},
    {"N", -200, 1372,   -3.99,  50.084, kAll, kAll},
    {"E", -270, 1000,   -9.835, 76.373, kAll, kAll},
    {"J", -210, 1200,   -8.095, 69.553, kAll, kAll},
    {"T", -270,  400,   -6.258, 20.872, kAll, kAll},
};
// clang-format on

// A resistance thermometer: its button, the texts an emptied box brings into its partner, its
// accepted temperatures and resistances, and the resistances that lie in no segment.
struct RtdLimits {
    const char* button;
    const char* nominal;          // the ohm box after a click, and after an emptied degree box
    bool nominal_on_empty;        // whether an emptied degree box brings the nominal text
    const char* empty_ohms_text;  // what an emptied ohm box brings into the degree box, if any
    double t_lowest, t_highest;   // degrees Celsius, both accepted
    bool zero_ohms_accepted;
    double r_highest;       // ohms, accepted
    double r_written_from;  // resistances below this write nothing
};

// clang-format off
constexpr RtdLimits kRtd[] = {
    {"Option1",  "10.000",   true,  "-200.000", -200, 850, false, 39.048,   0},
    {"Option2",  "100.000",  true,  "-200.000", -200, 660, true,  332.791,  18.52},
    {"Option3",  "1000.000", true,  "-200.000", -200, 760, true,  3636.666, 185.2},
    {"Option4",  "10.000",   true,  "-50.000",   -50, 150, true,  16.427,   7.848},
    {"Option5",  "50.000",   true,  "-50.000",   -50, 150, true,  116.427,  39.242},
    {"Option6",  "100.000",  true,  "-50.000",   -50, 150, true,  164.27,   78.484},
    {"Option7",  "46.000",   false, nullptr,    -200, 650, true,  153.294,  7.949},
    {"Option8",  "100.000",  false, nullptr,    -200, 650, true,  333.247,  17.28},
    {"Option9",  "53.000",   false, nullptr,     -50, 150, true,  87.063,   41.596},
    {"Option10", "500.000",  false, nullptr,    -200, 850, true,  1952.405, 92.6},
    {"Option11", "800.000",  false, nullptr,    -200, 850, true,  3123.849, 148.16},
};
// clang-format on

constexpr int kPt100 = 1;

const QString kBoxes[] = {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                          QStringLiteral("Text4")};
enum Box { kText1, kText2, kText3, kText4 };

// --- Reading a number, by the test's own rules ---------------------------------------------------

// The number a text denotes (number_grammar.h), or none; a magnitude below the smallest double
// reads as zero.
std::optional<double> NumberIn(const QString& text) {
    return fendu::grammar::NumberIn(text.toStdString());
}

// --- The display patterns of converted values ----------------------------------------------------

struct Pattern {
    const char* name;
    QRegularExpression form;
};

const Pattern kThousandths{
    "#0.000", QRegularExpression(QStringLiteral(R"(^(?!-0\.000$)-?(0|[1-9]\d*)\.\d{3}$)"))};
const Pattern kHundredths{
    "#0.00", QRegularExpression(QStringLiteral(R"(^(?!-0\.00$)-?(0|[1-9]\d*)\.\d{2}$)"))};
const Pattern kHundredthsAsThousandths{
    "#0.000 of a value cut to hundredths",
    QRegularExpression(QStringLiteral(R"(^(?!-0\.000$)-?(0|[1-9]\d*)\.\d{2}0$)"))};

// --- User actions --------------------------------------------------------------------------------

enum class Act {
    kFocus,  // a box gets the focus as a click gives it, then End
    kKey,    // one character typed
    kBackspace,
    kDelete,
    kSelectAll,  // Ctrl+A
    kCut,        // Ctrl+X
    kReturn,
    kHome,  // in a box the cursor moves; in Combo1 the first type is chosen
    kEnd,   // in Combo1 the last type
    kLeft,
    kRight,
    kUp,  // in Combo1 the type before the chosen one
    kDown,
    kTab,
    kBacktab,
    kSpace,        // on the selected radio button: a click
    kPaste,        // Ctrl+V of the text
    kCommit,       // the text committed by an input method at once
    kChooseType,   // a thermocouple type chosen in Combo1
    kClickButton,  // a radio button clicked
    kRestart,      // the program closed and started again
};

struct Action {
    Act act;
    int index = 0;  // the box, type or button
    QString text;
};

// The actions that are one key.
struct KeyAction {
    Act act;
    Qt::Key key;
    Qt::KeyboardModifier modifier;
    const char* name;
};

constexpr KeyAction kKeyActions[] = {
    {Act::kBackspace, Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Act::kDelete, Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Act::kSelectAll, Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Act::kCut, Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Act::kReturn, Qt::Key_Return, Qt::NoModifier, "Return"},
    {Act::kHome, Qt::Key_Home, Qt::NoModifier, "Home"},
    {Act::kEnd, Qt::Key_End, Qt::NoModifier, "End"},
    {Act::kLeft, Qt::Key_Left, Qt::NoModifier, "Left"},
    {Act::kRight, Qt::Key_Right, Qt::NoModifier, "Right"},
    {Act::kUp, Qt::Key_Up, Qt::NoModifier, "Up"},
    {Act::kDown, Qt::Key_Down, Qt::NoModifier, "Down"},
    {Act::kTab, Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Act::kBacktab, Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Act::kSpace, Qt::Key_Space, Qt::NoModifier, "Space"},
};

const KeyAction* KeyActionOf(Act act) {
    for (const KeyAction& k : kKeyActions) {
        if (k.act == act) return &k;
    }
    return nullptr;
}

QString Abbreviated(const QString& text) {
    if (text.size() <= 40) return QLatin1Char('"') + text + QLatin1Char('"');
    return QStringLiteral("\"%1...\" (%2 characters)").arg(text.left(30)).arg(text.size());
}

QString Describe(const Action& a) {
    if (const KeyAction* k = KeyActionOf(a.act)) return QString::fromUtf8(k->name);
    switch (a.act) {
        case Act::kFocus:
            return QStringLiteral("focus %1").arg(kBoxes[a.index]);
        case Act::kKey:
            return QStringLiteral("type '%1' (U+%2)")
                .arg(a.text)
                .arg(static_cast<uint>(a.text.at(0).unicode()), 4, 16, QLatin1Char('0'));
        case Act::kPaste:
            return QStringLiteral("paste ") + Abbreviated(a.text);
        case Act::kCommit:
            return QStringLiteral("input method commits ") + Abbreviated(a.text);
        case Act::kChooseType:
            return QStringLiteral("choose type %1").arg(QLatin1String(kTc[a.index].letter));
        case Act::kClickButton:
            return QStringLiteral("click %1").arg(QLatin1String(kRtd[a.index].button));
        case Act::kRestart:
            return QStringLiteral("restart");
        default:
            return {};
    }
}

// --- The model -----------------------------------------------------------------------------------

// Where the focus is when it is in no box.
constexpr int kOnCombo = -1;
constexpr int kOnButton = -2;  // the selected radio button
constexpr int kOnLink = -3;    // the link label

// What the user sees: the four texts, the chosen types, where the focus and the cursor are.
struct Model {
    std::array<QString, 4> text{QStringLiteral("0"), QStringLiteral("0.000"), QStringLiteral("0"),
                                QStringLiteral("100.000")};
    std::array<qsizetype, 4> max_length{};
    int tc = -1;  // no thermocouple type chosen yet
    int rtd = kPt100;
    int focus = kOnCombo;  // a box, or kOnCombo, kOnButton, kOnLink
    qsizetype cursor = 0;
    bool all_selected = false;
};

// A box a converter writes: a text of the pattern, its value within what the conversion can give.
struct Written {
    const Pattern* pattern = nullptr;
    double lowest = 0, highest = 0;
};

// What one action must leave behind.
struct Expected {
    std::array<Written, 4> written{};  // where a pattern is given, the box holds any such text
    QStringList notices;
    int emptied = -1;  // the box an out-of-range notice empties before it opens
    // The edit touched the box's text, so the box raises a change event, even if it reads the same.
    bool change_event = false;
    bool type_chosen = false;  // Combo1 raised its click event
};

// Applies the action to the model and works out what the window must show afterwards.
class Oracle {
public:
    Model model;

    Expected Apply(const Action& a) {
        Expected e;
        QString& box = model.text[static_cast<std::size_t>(std::max(model.focus, 0))];
        switch (a.act) {
            case Act::kFocus:
                model.focus = a.index;
                model.cursor = model.text[static_cast<std::size_t>(a.index)].size();
                model.all_selected = false;
                break;
            case Act::kKey:
            case Act::kPaste:
            case Act::kCommit:
                e.change_event = Insert(box, a.text);
                break;
            case Act::kBackspace:
                e.change_event =
                    RemoveSelection(box) || Remove(box, Before(box, model.cursor), model.cursor);
                break;
            case Act::kDelete:
                e.change_event =
                    RemoveSelection(box) || Remove(box, model.cursor, After(box, model.cursor));
                break;
            case Act::kCut:
                e.change_event = RemoveSelection(box);
                break;
            case Act::kSelectAll:
                model.all_selected = !box.isEmpty();
                model.cursor = box.size();
                break;
            case Act::kReturn:
                break;
            case Act::kHome:
                if (model.focus == kOnCombo) return ChooseByKey(0);
                model.cursor = 0;
                model.all_selected = false;
                break;
            case Act::kEnd:
                if (model.focus == kOnCombo)
                    return ChooseByKey(static_cast<int>(std::size(kTc)) - 1);
                model.cursor = box.size();
                model.all_selected = false;
                break;
            case Act::kUp:
                return ChooseByKey(model.tc < 0 ? -1 : model.tc - 1);
            case Act::kDown:
                return ChooseByKey(model.tc + 1);
            case Act::kTab:
            case Act::kBacktab:
                MoveFocus(a.act == Act::kTab ? 1 : -1);
                break;
            case Act::kSpace:
                Reset(e, model.rtd);
                break;
            case Act::kLeft:
                model.cursor = Before(box, model.cursor);
                break;
            case Act::kRight:
                model.cursor = After(box, model.cursor);
                break;
            case Act::kChooseType:
                model.focus = kOnCombo;
                model.tc = a.index;
                TypeChosen(e);
                break;
            case Act::kClickButton:
                model.focus = kOnButton;
                Reset(e, a.index);
                break;
            case Act::kRestart: {
                const auto lengths = model.max_length;
                model = Model{};
                model.max_length = lengths;
                break;
            }
        }
        if (e.change_event) ChangeOf(model.focus, e);
        return e;
    }

private:
    qsizetype MaxLength() const { return model.max_length[static_cast<std::size_t>(model.focus)]; }

    // Over the selection, at the cursor, cut to the room left under the box's maximum length.
    // True when the text was touched, even if it reads as before.
    bool Insert(QString& box, const QString& s) {
        bool touched = RemoveSelection(box);
        const qsizetype room = MaxLength() - box.size();
        if (room > 0) {
            const QString inserted = s.left(room);
            box.insert(model.cursor, inserted);
            model.cursor += inserted.size();
            touched = true;
        }
        return touched;
    }

    // The cursor positions next to a position: a character beyond the basic plane is two
    // UTF-16 units, and the cursor never stands between them.
    static qsizetype Before(const QString& box, qsizetype position) {
        if (position >= 2 && box.at(position - 1).isLowSurrogate() &&
            box.at(position - 2).isHighSurrogate()) {
            return position - 2;
        }
        return std::max<qsizetype>(position - 1, 0);
    }

    static qsizetype After(const QString& box, qsizetype position) {
        if (position + 1 < box.size() && box.at(position).isHighSurrogate() &&
            box.at(position + 1).isLowSurrogate()) {
            return position + 2;
        }
        return std::min(position + 1, box.size());
    }

    // The text from `from` up to `to`, if any; the cursor stays in front of the gap.
    bool Remove(QString& box, qsizetype from, qsizetype to) {
        if (from == to) return false;
        box.remove(from, to - from);
        model.cursor = from;
        return true;
    }

    // The tab order: Combo1, the four boxes, the selected radio button, the link, round again. A
    // box the Tab key enters has all its text selected.
    void MoveFocus(int step) {
        constexpr int kStops = 7;
        const int stop = model.focus == kOnCombo    ? 0
                         : model.focus == kOnButton ? 5
                         : model.focus == kOnLink   ? 6
                                                    : model.focus + 1;
        const int next = (stop + step + kStops) % kStops;
        model.focus = next == 0 ? kOnCombo : next == 5 ? kOnButton : next == 6 ? kOnLink : next - 1;
        if (model.focus >= 0) {
            const QString& text = model.text[static_cast<std::size_t>(model.focus)];
            model.all_selected = !text.isEmpty();
            model.cursor = text.size();
        }
    }

    // A type chosen with the keys on Combo1: only a move to another type raises its click event.
    Expected ChooseByKey(int index) {
        Expected e;
        if (index < 0 || index >= static_cast<int>(std::size(kTc)) || index == model.tc) return e;
        model.tc = index;
        TypeChosen(e);
        return e;
    }

    // Combo1's click event: the temperature already in Text1 again, for the new type.
    void TypeChosen(Expected& e) {
        e.type_chosen = true;
        if (!model.text[kText1].isEmpty()) TemperatureToEmf(e);
    }

    // A radio button's click event: the pair goes back to 0 degrees and the nominal resistance.
    void Reset(Expected& e, int rtd) {
        model.rtd = rtd;
        Write(e, kText3, QStringLiteral("0"));
        Write(e, kText4, QString::fromUtf8(kRtd[rtd].nominal));
    }

    bool RemoveSelection(QString& box) {
        if (!model.all_selected) return false;
        box.clear();
        model.cursor = 0;
        model.all_selected = false;
        return true;
    }

    void Write(Expected& e, int box, const QString& text) {
        model.text[static_cast<std::size_t>(box)] = text;
        e.written[static_cast<std::size_t>(box)] = {};
    }

    void Convert(Expected& e, int box, const Pattern& pattern, double lowest, double highest) {
        e.written[static_cast<std::size_t>(box)] = {&pattern, lowest, highest};
    }

    // The edited box is emptied, the handler of its emptying runs, then the notice opens.
    void OutOfRange(Expected& e, int box) {
        Write(e, box, QString());
        if (box == model.focus) {
            model.cursor = 0;
            model.all_selected = false;
        }
        e.emptied = box;
        e.notices << kOutOfRange;
        const RtdLimits& rtd = kRtd[model.rtd];
        if (box == kText3 && rtd.nominal_on_empty) {
            Write(e, kText4, QString::fromUtf8(rtd.nominal));
        }
        if (box == kText4 && rtd.empty_ohms_text) {
            Write(e, kText3, QString::fromUtf8(rtd.empty_ohms_text));
        }
    }

    // The temperature in Text1 for the chosen type, rounded to whole degrees (a half to the even
    // neighbour).
    void TemperatureToEmf(Expected& e) {
        const std::optional<double> t = NumberIn(model.text[kText1]);
        if (!t) return;
        const TcLimits& tc = kTc[model.tc];
        const double whole = std::nearbyint(*t);
        if (whole < tc.t_lowest || whole > tc.t_highest) return OutOfRange(e, kText1);
        // A lower end cut down may show a thousandth below the range's lowest EMF (N: -3.991).
        if (whole >= tc.t_written_from) {
            Convert(e, kText2, kThousandths, tc.e_lowest - 0.001, tc.e_highest);
        }
    }

    // The user changed the focused box.
    void ChangeOf(int box, Expected& e) {
        const QString& text = model.text[static_cast<std::size_t>(box)];
        const std::optional<double> v = NumberIn(text);
        const RtdLimits& rtd = kRtd[model.rtd];
        switch (box) {
            case kText1:
                if (model.tc < 0) {
                    e.notices << kChooseType;
                    return;
                }
                return TemperatureToEmf(e);
            case kText2: {
                if (model.tc < 0) {
                    e.notices << kChooseType;
                    return;
                }
                if (!v) return;
                const TcLimits& tc = kTc[model.tc];
                if (*v < tc.e_lowest || *v > tc.e_highest) return OutOfRange(e, kText2);
                // The fit may go a little beyond the range's ends (K: 54.873 shows 1372.05).
                if (*v >= tc.e_written_from) {
                    Convert(e, kText1, kHundredths, tc.t_lowest - 1, tc.t_highest + 1);
                }
                return;
            }
            case kText3:
                if (text.isEmpty() && rtd.nominal_on_empty) {
                    Write(e, kText4, QString::fromUtf8(rtd.nominal));
                }
                if (!v) return;
                if (*v < rtd.t_lowest || *v > rtd.t_highest) return OutOfRange(e, kText3);
                return Convert(e, kText4, kThousandths, 0, rtd.r_highest);
            case kText4: {
                if (text.isEmpty() && rtd.empty_ohms_text) {
                    Write(e, kText3, QString::fromUtf8(rtd.empty_ohms_text));
                }
                if (!v) return;
                const bool below = rtd.zero_ohms_accepted ? *v < 0 : *v <= 0;
                if (below || *v > rtd.r_highest) return OutOfRange(e, kText4);
                // Pt10 reads down to 0 ohms, far below its temperature range, and some types
                // accept resistances beyond it (Cu50: 116.427 shows 305.650); no value lies below
                // absolute zero or above 1000 degrees.
                if (*v >= rtd.r_written_from) {
                    Convert(e, kText3, kHundredthsAsThousandths, -273.15, 1000);
                }
                return;
            }
            default:
                return;
        }
    }
};

// --- Random actions ------------------------------------------------------------------------------

// The characters of Chinese input: the full-width forms, the ideographic space and full stop.
const char16_t kFullWidth[] = {0xFF10, 0xFF11, 0xFF12, 0xFF13, 0xFF14, 0xFF15,
                               0xFF16, 0xFF17, 0xFF18, 0xFF19, 0xFF0E, 0xFF0B,
                               0xFF0D, 0xFF25, 0xFF45, 0x3000, 0x3002};

QString FullWidth(const QString& ascii) {
    QString wide;
    for (QChar c : ascii) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            wide += QChar(static_cast<char16_t>(0xFF10 + (u - '0')));
        } else {
            wide += c == QLatin1Char('.')   ? QChar(0xFF0E)
                    : c == QLatin1Char('+') ? QChar(0xFF0B)
                    : c == QLatin1Char('-') ? QChar(0xFF0D)
                    : c == QLatin1Char('e') ? QChar(0xFF45)
                    : c == QLatin1Char('E') ? QChar(0xFF25)
                    : c == QLatin1Char(' ') ? QChar(0x3000)
                                            : c;
        }
    }
    return wide;
}

class ActionSource {
public:
    explicit ActionSource(std::uint64_t seed) : rng_(seed) {}

    Action Next(const Model& m) {
        if (pending_.empty()) Plan(m);
        Action a = pending_.front();
        pending_.pop_front();
        return a;
    }

private:
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    void Push(Act act, int index = 0, QString text = {}) {
        pending_.push_back(Action{act, index, std::move(text)});
    }

    // Puts the next few actions in line.
    void Plan(const Model& m) {
        const int roll = Below(1000);
        if (roll < 2) return Push(Act::kRestart);
        if (roll < 30) return Push(Act::kChooseType, Below(static_cast<int>(std::size(kTc))));
        if (roll < 60) return Push(Act::kClickButton, Below(static_cast<int>(std::size(kRtd))));
        if (roll < 100) return Push(Act::kFocus, Below(4));
        if (roll < 130) return Push(Chance(70) ? Act::kTab : Act::kBacktab);
        if (m.focus == kOnCombo && roll < 250) {
            const Act keys[] = {Act::kUp, Act::kDown, Act::kDown, Act::kHome, Act::kEnd};
            return Push(keys[Below(static_cast<int>(std::size(keys)))]);
        }
        if (m.focus == kOnButton && roll < 200) return Push(Act::kSpace);

        int box = m.focus;
        if (box < 0) {
            box = Below(4);
            Push(Act::kFocus, box);
        }
        const QString& text = m.text[static_cast<std::size_t>(box)];
        const bool selected = m.focus == box && m.all_selected;
        if (text.size() > 200 && Chance(50)) return TypeOver(RandomNumber(box, m));
        if (roll < 420) return Push(Act::kKey, 0, QString(RandomChar()));
        if (roll < 430) return Push(Act::kCommit, 0, RandomBeyondBasicPlane());
        if (roll < 660) return TypeOver(RandomNumber(box, m));
        if (roll < 750) return Push(Act::kBackspace);
        if (roll < 790) return Push(Act::kDelete);
        if (roll < 820) return Push(Act::kSelectAll);
        if (roll < 835) return Push(Act::kCut);
        if (roll < 845) return Push(Act::kReturn);
        if (roll < 900) {
            const Act moves[] = {Act::kHome, Act::kEnd, Act::kLeft, Act::kRight};
            const Act move = moves[Below(4)];
            // Left and Right over a selection are not modelled; End clears it.
            return Push(selected && (move == Act::kLeft || move == Act::kRight) ? Act::kEnd : move);
        }
        return Push(Chance(70) ? Act::kPaste : Act::kCommit, 0, RandomPaste(box, m));
    }

    // Ctrl+A, then the text key by key.
    void TypeOver(const QString& text) {
        Push(Act::kSelectAll);
        for (QChar c : text) Push(Act::kKey, 0, QString(c));
    }

    QChar RandomChar() {
        static const char kLetters[] = "abcdfxyzABXZ,#_";
        static const char16_t kOther[] = {0x4E2D, 0x2103, 0x5EA6};  // 中 ℃ 度
        const int r = Below(100);
        if (r < 45) return QLatin1Char(static_cast<char>('0' + Below(10)));
        if (r < 53) return QLatin1Char('.');
        if (r < 59) return QLatin1Char('-');
        if (r < 61) return QLatin1Char('+');
        if (r < 65) return QLatin1Char(Chance(50) ? 'e' : 'E');
        if (r < 68) return QLatin1Char(' ');
        if (r < 76) return QLatin1Char(kLetters[Below(static_cast<int>(sizeof kLetters) - 1)]);
        if (r < 98) return QChar(kFullWidth[Below(static_cast<int>(std::size(kFullWidth)))]);
        return QChar(kOther[Below(static_cast<int>(std::size(kOther)))]);
    }

    // Committed whole by an input method: a mathematical digit or a face, two UTF-16 units each.
    QString RandomBeyondBasicPlane() {
        static const char32_t kBeyond[] = {0x1D7CE, 0x1D7D9, 0x1F600, 0x20000};  // 𝟎 𝟙 😀 𠀀
        const char32_t c = kBeyond[Below(static_cast<int>(std::size(kBeyond)))];
        return QString::fromUcs4(&c, 1);
    }

    QString Digits(int count) {
        QString digits;
        for (int i = 0; i < count; ++i) digits += QLatin1Char(static_cast<char>('0' + Below(10)));
        return digits;
    }

    // A number of the size the box takes, often near or beyond the ends of the type's range.
    QString RandomNumber(int box, const Model& m) {
        QString number;
        if (Chance(25)) {
            number += QLatin1Char('-');
        } else if (Chance(5)) {
            number += QLatin1Char('+');
        }
        if (Chance(10)) {
            number += QString::number(Below(10)) + QLatin1Char('.') + Digits(Below(3)) +
                      QLatin1Char(Chance(50) ? 'e' : 'E') +
                      (Chance(30) ? QStringLiteral("-") : QString()) + QString::number(Below(5));
        } else {
            const int whole_limits[] = {2000, 80, 900,
                                        static_cast<int>(kRtd[m.rtd].r_highest * 1.05) + 2};
            const int fraction_digits[] = {Chance(60) ? 0 : 1 + Below(2), Below(5), Below(4),
                                           Below(5)};
            number += QString::number(Below(whole_limits[box]));
            const int fraction = fraction_digits[box];
            if (fraction > 0) number += QLatin1Char('.') + Digits(fraction);
        }
        if (Chance(8))
            number =
                QString(Below(3), QLatin1Char(' ')) + number + QString(Below(3), QLatin1Char(' '));
        if (Chance(15)) number = FullWidth(number);
        return number;
    }

    // Texts pasted: a number, perhaps among many blanks; runs of random characters; digit runs too
    // long for a double or reading as a tiny value; now and then more than the box holds.
    QString RandomPaste(int box, const Model& m) {
        const int r = Below(100);
        if (r < 40) {
            const int pad = Chance(30) ? Below(400) : 0;
            return QString(pad, QLatin1Char(' ')) + RandomNumber(box, m) +
                   QString(Chance(50) ? pad : 0, QLatin1Char(' '));
        }
        QString text;
        if (r < 80 || r >= 98) {
            const qsizetype length = r < 80 ? 1 + Below(2000) : m.max_length[0] + Below(8000);
            text.reserve(length);
            for (qsizetype i = 0; i < length; ++i) text += RandomChar();
            return text;
        }
        if (r < 90) return QString::number(1 + Below(9)) + Digits(300 + Below(5000));
        return QStringLiteral("0.") + QString(300 + Below(2000), QLatin1Char('0')) +
               QLatin1Char('7');
    }

    std::mt19937_64 rng_;
    std::deque<Action> pending_;
};

// --- The run -------------------------------------------------------------------------------------

std::uint64_t SeedFromEnvironment() {
    const QByteArray given = qgetenv("FENDU_SOAK_SEED");
    bool ok = false;
    const std::uint64_t seed = given.toULongLong(&ok);
    return ok ? seed : 20240611;
}

int CountFromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue(name, &ok);
    return ok && count > 0 ? count : fallback;
}

int ActionsFromEnvironment() { return CountFromEnvironment("FENDU_SOAK_ACTIONS", 30000); }

int KeystrokesFromEnvironment() { return CountFromEnvironment("FENDU_SOAK_KEYSTROKES", 24000); }

// A shown window, the user's actions on it and the checks after each one.
class Soak {
public:
    explicit Soak(std::uint64_t seed) : seed_(seed), source_(seed) { Start(); }

    // Runs one action; an empty result when the window shows what the model expects.
    QString Step() {
        const Action a = source_.Next(oracle_.model);
        log_.push_back(Describe(a));
        if (log_.size() > 40) log_.pop_front();
        ++done_;

        window_->notices().Clear();
        window_->nesting().resetMaxDepth();
        emissions_ = 0;
        const QStringList failed_action = Execute(a);
        if (!failed_action.isEmpty()) return Report(failed_action);
        const Expected e = oracle_.Apply(a);
        Tally(a, e);
        const QStringList problems = Check(a, e);
        return problems.isEmpty() ? QString() : Report(problems);
    }

    int done() const { return done_; }

    // What the run went through.
    QString Summary() const {
        return QStringLiteral(
                   "%1 conversions, %2 out-of-range and %3 choose-type notices, %4 types chosen, "
                   "%5 buttons clicked, %6 restarts; handlers nested at most %7 deep")
            .arg(conversions_)
            .arg(out_of_range_)
            .arg(choose_type_)
            .arg(types_chosen_)
            .arg(clicks_)
            .arg(restarts_)
            .arg(deepest_);
    }

private:
    void Start() {
        window_.reset();
        window_ = std::make_unique<ShownWindow>();
        for (std::size_t i = 0; i < 4; ++i) {
            QLineEdit* box = window_->Box(kBoxes[i]);
            oracle_.model.max_length[i] = box->maxLength();
            QObject::connect(box, &QLineEdit::textChanged, [this] { ++emissions_; });
        }
    }

    QWidget* Focused() const { return window_->form().focusWidget(); }

    void Tally(const Action& a, const Expected& e) {
        out_of_range_ += static_cast<int>(e.notices.count(kOutOfRange));
        choose_type_ += static_cast<int>(e.notices.count(kChooseType));
        for (const Written& w : e.written) conversions_ += w.pattern ? 1 : 0;
        types_chosen_ += e.type_chosen ? 1 : 0;
        clicks_ += a.act == Act::kClickButton || a.act == Act::kSpace ? 1 : 0;
        restarts_ += a.act == Act::kRestart ? 1 : 0;
    }

    // Does what the user does; anything that went wrong on the way.
    QStringList Execute(const Action& a) {
        if (const KeyAction* k = KeyActionOf(a.act)) {
            QTest::keyClick(Focused(), k->key, k->modifier);
            return {};
        }
        switch (a.act) {
            case Act::kFocus:
                if (!window_->Focus(kBoxes[a.index])) return {QStringLiteral("no focus")};
                QTest::keyClick(Focused(), Qt::Key_End);
                break;
            case Act::kKey:
                window_->KeysIntoFocus(a.text);
                break;
            case Act::kPaste:
                QGuiApplication::clipboard()->setText(a.text);
                QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
                break;
            case Act::kCommit: {
                QInputMethodEvent commit;
                commit.setCommitString(a.text);
                QApplication::sendEvent(Focused(), &commit);
                break;
            }
            case Act::kChooseType:
                if (!window_->ChooseType(QString::fromUtf8(kTc[a.index].letter))) {
                    return {QStringLiteral("the type could not be chosen")};
                }
                break;
            case Act::kClickButton:
                window_->Click(QString::fromLatin1(kRtd[a.index].button));
                break;
            case Act::kRestart:
                Start();
                break;
            default:
                break;
        }
        return {};
    }

    QStringList Check(const Action& a, const Expected& e) {
        QStringList problems;
        CheckBoxes(e, problems);
        CheckNotices(e, problems);
        CheckHandlers(a, e, problems);
        CheckControls(problems);
        return problems;
    }

    // Exactly the model's texts, except where a converter wrote: there a text of the pattern,
    // which the model then takes over.
    void CheckBoxes(const Expected& e, QStringList& problems) {
        Model& m = oracle_.model;
        for (std::size_t i = 0; i < 4; ++i) {
            const QString shown = window_->TextOf(kBoxes[i]);
            if (const Written& w = e.written[i]; w.pattern) {
                const std::optional<double> value = NumberIn(shown);
                if (!w.pattern->form.match(shown).hasMatch()) {
                    problems << QStringLiteral("%1 reads %2, not a text of the pattern %3")
                                    .arg(kBoxes[i], Abbreviated(shown),
                                         QLatin1String(w.pattern->name));
                } else if (!value || *value < w.lowest || *value > w.highest) {
                    problems << QStringLiteral("%1 reads %2, outside %3 .. %4")
                                    .arg(kBoxes[i], shown)
                                    .arg(w.lowest)
                                    .arg(w.highest);
                }
                m.text[i] = shown;
            } else if (shown != m.text[i]) {
                problems << QStringLiteral("%1 reads %2, expected %3")
                                .arg(kBoxes[i], Abbreviated(shown), Abbreviated(m.text[i]));
            }
        }
    }

    void CheckNotices(const Expected& e, QStringList& problems) const {
        const std::vector<RecordedNotice>& notices = window_->notices().notices;
        for (const RecordedNotice& notice : notices) {
            if (notice.message != kOutOfRange && notice.message != kChooseType) {
                problems << QStringLiteral("an unknown notice: ") + notice.message;
            }
        }
        if (window_->notices().Messages() != e.notices) {
            problems << QStringLiteral("notices [%1], expected [%2]")
                            .arg(window_->notices().Messages().join(QStringLiteral(", ")),
                                 e.notices.join(QStringLiteral(", ")));
        } else if (e.emptied >= 0) {
            const RecordedNotice& n = notices.front();
            const QString texts[] = {n.text1, n.text2, n.text3, n.text4};
            if (!texts[e.emptied].isEmpty()) {
                problems << QStringLiteral("%1 was not empty when the notice opened")
                                .arg(kBoxes[e.emptied]);
            }
        }
    }

    // Every handler has returned, none nested deeper than the chains the window has, and the
    // boxes raised no more change events than those chains write.
    void CheckHandlers(const Action& a, const Expected& e, QStringList& problems) {
        const HandlerNesting& nesting = window_->nesting();
        deepest_ = std::max(deepest_, nesting.maxDepth());
        if (nesting.depth() != 0) {
            problems
                << QStringLiteral("a handler has not returned (depth %1)").arg(nesting.depth());
        }
        // A box's handler, the partner's handler inside its write, and the handler of a box that
        // an emptying brings a text into.
        if (nesting.maxDepth() > 3) {
            problems << QStringLiteral("handlers nested %1 deep").arg(nesting.maxDepth());
        }
        // The user's change, and at most two writes.
        if (emissions_ > 3) problems << QStringLiteral("%1 change events").arg(emissions_);
        if (e.change_event && emissions_ == 0) problems << QStringLiteral("no change event");
        const bool edit = a.act == Act::kKey || a.act == Act::kBackspace || a.act == Act::kDelete ||
                          a.act == Act::kCut || a.act == Act::kReturn || a.act == Act::kPaste ||
                          a.act == Act::kCommit;
        if (!e.change_event && edit && emissions_ != 0) {
            problems << QStringLiteral("a change event for an edit that changed nothing");
        }
    }

    // The focus, the cursor and the chosen types are where the user left them.
    void CheckControls(QStringList& problems) const {
        const Model& m = oracle_.model;
        QWidget* expected_focus = m.focus >= 0 ? window_->Box(kBoxes[m.focus])
                                  : m.focus == kOnButton
                                      ? window_->Control(QString::fromLatin1(kRtd[m.rtd].button))
                                  : m.focus == kOnLink ? window_->Control(QStringLiteral("Label19"))
                                                       : window_->Control(QStringLiteral("Combo1"));
        if (Focused() != expected_focus) {
            problems << QStringLiteral("the focus is in %1")
                            .arg(Focused() ? Focused()->objectName() : QStringLiteral("nothing"));
        }
        if (m.focus >= 0 && window_->Box(kBoxes[m.focus])->cursorPosition() != m.cursor) {
            problems << QStringLiteral("the cursor is at %1, expected %2")
                            .arg(window_->Box(kBoxes[m.focus])->cursorPosition())
                            .arg(m.cursor);
        }
        if (!window_->Control<QRadioButton>(QString::fromLatin1(kRtd[m.rtd].button))->isChecked()) {
            problems << QStringLiteral("%1 is not selected").arg(QLatin1String(kRtd[m.rtd].button));
        }
        const QString letter = m.tc < 0 ? QString() : QString::fromUtf8(kTc[m.tc].letter);
        if (window_->Control<QComboBox>(QStringLiteral("Combo1"))->currentText() != letter) {
            problems
                << QStringLiteral("Combo1 shows \"%1\"")
                       .arg(window_->Control<QComboBox>(QStringLiteral("Combo1"))->currentText());
        }
    }

    QString Report(const QStringList& problems) const {
        return QStringLiteral(
                   "seed %1 (FENDU_SOAK_SEED=%1 replays it), action %2 \"%3\":\n  %4\n"
                   "the last actions, oldest first:\n  %5")
            .arg(seed_)
            .arg(done_)
            .arg(log_.back(), problems.join(QStringLiteral("\n  ")),
                 QStringList(log_.begin(), log_.end()).join(QStringLiteral("\n  ")));
    }

    std::uint64_t seed_;
    ActionSource source_;
    Oracle oracle_;
    std::unique_ptr<ShownWindow> window_;
    std::deque<QString> log_;
    int done_ = 0;
    int emissions_ = 0;
    int deepest_ = 0;
    int conversions_ = 0, out_of_range_ = 0, choose_type_ = 0;
    int types_chosen_ = 0, clicks_ = 0, restarts_ = 0;
};

}  // namespace

namespace {

// The offscreen platform warns that it cannot raise the list or grab the keyboard each time
// Combo1's list opens; every other message goes on to the test framework.
QtMessageHandler test_handler = nullptr;

void QuietPopups(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        (message == QLatin1String("This plugin does not support raise()") ||
         message == QLatin1String("This plugin does not support grabbing the keyboard"))) {
        return;
    }
    test_handler(type, context, message);
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

public:
    // Runs before the application starts. Qt Test ends a test function after five minutes with an
    // abort and a stack dump that look like a crash; under AddressSanitizer an action takes about
    // a millisecond, so a run of some 300,000 actions or more would end that way, not with its
    // verdict. The time-out grows with the run instead: 10 ms an action or keystroke of the
    // longer run, never less than the five minutes. A time-out given in QTEST_FUNCTION_TIMEOUT is
    // kept.
    static void initMain() {
        if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) return;
        constexpr qint64 kDefaultMs = 5 * 60 * 1000;
        constexpr qint64 kMsPerAction = 10;
        const qint64 longest = std::max(ActionsFromEnvironment(), KeystrokesFromEnvironment());
        const qint64 ms =
            std::clamp(kMsPerAction * longest, kDefaultMs, qint64{std::numeric_limits<int>::max()});
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(ms));
    }

private slots:
    void initTestCase() { test_handler = qInstallMessageHandler(QuietPopups); }
    void randomActions();
    void longSession();
    void longPaste_data();
    void longPaste();
};

// Every action is checked as it completes: the texts of the four boxes, the notices, the nesting
// of the handlers, the focus and the chosen types.
void SoakTest::randomActions() {
    const std::uint64_t seed = SeedFromEnvironment();
    const int count = ActionsFromEnvironment();
    qInfo("soak: seed %llu (FENDU_SOAK_SEED replays a run), %d actions",
          static_cast<unsigned long long>(seed), count);
    QElapsedTimer clock;
    clock.start();
    Soak soak(seed);
    while (soak.done() < count) {
        const QString failure = soak.Step();
        if (!failure.isEmpty()) QFAIL(qPrintable(failure));
    }
    qInfo("soak: %d actions in %lld ms, seed %llu: %s", soak.done(),
          static_cast<long long>(clock.elapsed()), static_cast<unsigned long long>(seed),
          qPrintable(soak.Summary()));
}

// The heap in use and the resident set, in KiB.
struct Memory {
    long long heap_kib;
    long long resident_kib;
};

Memory MemoryNow() {
    long long resident = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                resident = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    // In use from the arena, and in blocks of their own (a large buffer is mapped by itself).
    const struct mallinfo2 heap = mallinfo2();
    return {static_cast<long long>((heap.uordblks + heap.hblkhd) / 1024), resident};
}

// A long session as a user reads the tables: temperatures typed into Text1 and Text3 over their
// whole text (Ctrl+A, then key by key), each within the range of the chosen type, so no notice is
// due; the window writes only the partner boxes, so nothing but the typing touches the two boxes'
// undo histories. The heap in use is printed at every twelfth of the run: it must not grow with
// the number of keystrokes.
void SoakTest::longSession() {
    const int keystrokes = KeystrokesFromEnvironment();
    ShownWindow w;
    QVERIFY(w.ChooseType(QStringLiteral("K")));
    w.Click(QStringLiteral("Option2"));  // Pt100
    std::mt19937_64 rng(SeedFromEnvironment());
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // A temperature in the range of K (whole degrees) or of Pt100 (tenths); every prefix typed on
    // the way lies in the range too.
    const auto entry = [&below](int box) {
        return box == kText1 ? QString::number(below(1523) - 150)
                             : QString::number((below(8601) - 2000) / 10.0, 'f', 1);
    };
    const int mix[] = {kText1, kText1, kText3};

    QStringList curve;
    int typed = 0;
    int next_report = 0;
    while (typed < keystrokes) {
        if (typed >= next_report) {
            const Memory m = MemoryNow();
            curve << QStringLiteral("%1 keystrokes: heap %2 KiB, resident %3 KiB")
                         .arg(typed)
                         .arg(m.heap_kib)
                         .arg(m.resident_kib);
            next_report += keystrokes / 12;
        }
        const int box = mix[below(static_cast<int>(std::size(mix)))];
        QVERIFY(w.Focus(kBoxes[box]));
        QTest::keyClick(w.form().focusWidget(), Qt::Key_A, Qt::ControlModifier);
        const QString number = entry(box);
        w.KeysIntoFocus(number);
        typed += 1 + static_cast<int>(number.size());
        QCOMPARE(w.TextOf(kBoxes[box]), number);
        if (!w.notices().notices.empty()) QFAIL(qPrintable(w.notices().Messages().join(u',')));
    }
    const Memory m = MemoryNow();
    curve << QStringLiteral("%1 keystrokes: heap %2 KiB, resident %3 KiB")
                 .arg(typed)
                 .arg(m.heap_kib)
                 .arg(m.resident_kib);
    qInfo("soak: long session, memory after\n  %s", qPrintable(curve.join(QStringLiteral("\n  "))));
}

// A paste of 100,000 characters over the box's text: the box takes as much as its maximum length
// allows, in one change, cut before it is inserted (so the box rejects none of it). A text that
// is no number converts nothing and brings no notice; a number followed by blanks converts as the
// number alone.
void SoakTest::longPaste_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("partner_after");  // empty: the partner keeps its text

    constexpr int kLength = 100'000;
    const QString digits = QStringLiteral("1234567890").repeated(kLength / 10);
    const QString letters = QStringLiteral("abcdefghij").repeated(kLength / 10);
    const QString wide = FullWidth(digits);
    const QString blanks_first = QString(kLength - 2, QLatin1Char(' ')) + QStringLiteral("12");
    struct Row {
        const char* box;
        const char* partner;
        const char* number;
        const char* converted;
    };
    const Row rows[] = {{"Text1", "Text2", "100", "4.095"},
                        {"Text2", "Text1", "4.096", "99.72"},
                        {"Text3", "Text4", "-100", "60.263"},
                        {"Text4", "Text3", "119.4", "50.000"}};
    for (const Row& row : rows) {
        auto add = [&row](const char* what, const QString& pasted, const QString& after) {
            QTest::addRow("%s %s", row.box, what)
                << QString::fromUtf8(row.box) << QString::fromUtf8(row.partner) << pasted << after;
        };
        add("digits, too large a number", digits, {});
        add("letters", letters, {});
        add("full-width digits", wide, {});
        add("number beyond the maximum length", blanks_first, {});
        const QString number = QString::fromUtf8(row.number);
        add("number then blanks", number + QString(kLength - number.size(), QLatin1Char(' ')),
            QString::fromUtf8(row.converted));
    }
}

void SoakTest::longPaste() {
    QFETCH(QString, box);
    QFETCH(QString, partner);
    QFETCH(QString, pasted);
    QFETCH(QString, partner_after);
    ShownWindow w;
    QVERIFY(w.ChooseType(QStringLiteral("K")));
    const QString partner_before = w.TextOf(partner);
    QVERIFY(w.Focus(box));
    QLineEdit* edited = w.Box(box);
    int changes = 0;
    QObject::connect(edited, &QLineEdit::textChanged, [&changes] { ++changes; });
    int rejected = 0;
    QObject::connect(edited, &QLineEdit::inputRejected, [&rejected] { ++rejected; });
    w.nesting().resetMaxDepth();

    QElapsedTimer clock;
    clock.start();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edited, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edited, Qt::Key_V, Qt::ControlModifier);
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(edited->text(), pasted.left(edited->maxLength()));
    QCOMPARE(changes, 1);
    QCOMPARE(rejected, 0);
    QCOMPARE(w.TextOf(partner), partner_after.isEmpty() ? partner_before : partner_after);
    QCOMPARE(w.notices().Messages(), QStringList{});
    QCOMPARE(w.nesting().depth(), 0);
    QVERIFY(w.nesting().maxDepth() <= 2);
    QCOMPARE(w.form().focusWidget(), edited);
    qInfo("%s holds %lld of %lld characters, pasted in %lld ms", qPrintable(box),
          static_cast<long long>(edited->text().size()), static_cast<long long>(pasted.size()),
          static_cast<long long>(elapsed));
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
