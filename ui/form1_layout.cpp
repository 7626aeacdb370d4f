#include "form1_layout.h"

#include <QFontDatabase>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>

namespace fendu::ui {
namespace {

constexpr FontRow SimSun(double points) { return {FontFace::kSimSun, points, false, false}; }
constexpr FontRow NSimSunBold(double points) { return {FontFace::kNSimSun, points, true, false}; }
constexpr FontRow YouYuan(double points) { return {FontFace::kYouYuan, points, false, false}; }
constexpr FontRow YouYuanBold(double points) { return {FontFace::kYouYuan, points, true, false}; }
constexpr FontRow Vrinda(double points) { return {FontFace::kVrinda, points, false, false}; }
constexpr FontRow VrindaUnderlined(double points) {
    return {FontFace::kVrinda, points, false, true};
}
constexpr FontRow Verdana(double points) { return {FontFace::kVerdana, points, false, false}; }
constexpr FontRow kNoFont{};

constexpr Colour kHighlight = System(SystemColour::kHighlight);
constexpr Colour kGrayText = System(SystemColour::kGrayText);
constexpr Colour kActiveCaption = System(SystemColour::kActiveCaption);
constexpr Colour kScrollBar = System(SystemColour::kScrollBar);
constexpr Colour kGrid = Rgb(0x00C0C0);

using enum ControlKind;
using enum Caption;
using enum Align;

constexpr bool kOpaque = true;
constexpr bool kTransparent = false;

// clang-format off
constexpr ControlRow kControls[] = {
    // name        kind           left  top   width height caption          text                    font                 fore                back                align    style         type
    {"Label20",   kLabel,        2040,  120, 3495,  375, kText,            "热电偶、热电阻分度表", YouYuanBold(18),     Rgb(0xFF0000),      kDefaultColour,     kLeft,   kTransparent},
    {"Label21",   kLabel,        1800,  960, 3855,  255, kMakerCompany,    "",                     Vrinda(15),          Rgb(0x808080),      kDefaultColour,     kLeft,   kTransparent},
    {"Label17",   kLabel,        3000,  630,  855,  225, kMakerBrand,      "",                     YouYuan(10.5),       Rgb(0x808080),      kDefaultColour,     kLeft,   kOpaque},
    {"Label19",   kLinkLabel,    3960,  600, 1575,  255, kMakerWebAddress, "",                     VrindaUnderlined(14.25), Rgb(0x0000FF),  kDefaultColour,     kLeft,   kTransparent},
    {"Image1",    kPicture,      6360,  240, 1890, 1020, kMakerLogo,       "",                     kNoFont,             kDefaultColour,     kDefaultColour,     kLeft,   kTransparent},
    {"Label1",    kLabel,         270, 1425, 1095,  255, kText,            "热电偶分度",           YouYuan(10.5),       Rgb(0xFF0000),      kGrayText,          kLeft,   kOpaque},
    {"Label2",    kLabel,        3870, 1425, 1095,  255, kText,            "热电阻分度",           YouYuan(10.5),       Rgb(0xFF0000),      kGrayText,          kLeft,   kOpaque},
    {"Label18",   kLabel,         240, 2010,  255,  495, kText,            "K",                    Verdana(21.75),      Rgb(0xFF0000),      kDefaultColour,     kLeft,   kTransparent},
    {"Label3",    kLabel,         485, 2160, 1095,  375, kText,            " 型分度",              YouYuan(15),         Rgb(0x0000FF),      kDefaultColour,     kLeft,   kTransparent},
    {"Label4",    kLabel,         240, 2520, 1455,  255, kText,            "",                     YouYuan(10.5),       Rgb(0x804000),      kDefaultColour,     kCentre, kTransparent},
    {"Label5",    kLabel,         360, 2760, 1200,  255, kText,            "",                     YouYuan(10.5),       kActiveCaption,     kDefaultColour,     kCentre, kTransparent},
    {"Label6",    kLabel,        1800, 2445, 1695,  255, kText,            "",                     YouYuan(10.5),       Rgb(0x0000FF),      kDefaultColour,     kRight,  kTransparent},
    {"Label7",    kLabel,        1680, 2745, 1815,  255, kText,            "",                     YouYuan(10.5),       Rgb(0x0000FF),      kDefaultColour,     kRight,  kTransparent},
    {"Label8(0)", kLabel,        2445, 2520,  255,  135, kText,            "~",                    YouYuan(10.5),       Rgb(0xFF8080),      kDefaultColour,     kLeft,   kTransparent},
    {"Label8(1)", kLabel,        2445, 2820,  255,  135, kText,            "~",                    YouYuan(10.5),       Rgb(0xFF8080),      kDefaultColour,     kLeft,   kTransparent},
    {"Label8(2)", kLabel,        2685, 2520,  255,  135, kText,            "~",                    YouYuan(10.5),       Rgb(0xFF8080),      kDefaultColour,     kLeft,   kTransparent},
    {"Label8(3)", kLabel,        2775, 2520,  255,  135, kText,            "~",                    YouYuan(10.5),       Rgb(0xFF8080),      kDefaultColour,     kLeft,   kTransparent},
    {"Label9",    kLabel,         240, 3360,  975,  495, kText,            "温度",                 YouYuanBold(21.75),  Rgb(0x0000FF),      kDefaultColour,     kLeft,   kTransparent},
    {"Label10",   kLabel,         240, 4080,  975,  495, kText,            "电势",                 YouYuanBold(21.75),  Rgb(0x0000FF),      kDefaultColour,     kLeft,   kTransparent},
    {"Label11",   kLabel,        3000, 3360,  495,  495, kText,            "℃",                    YouYuanBold(24),     Rgb(0xFF0000),      kDefaultColour,     kLeft,   kTransparent},
    {"Label12",   kLabel,        3000, 4080,  615,  495, kText,            "mV",                   YouYuanBold(24),     Rgb(0x0000FF),      kDefaultColour,     kLeft,   kTransparent},
    {"Label13",   kLabel,        3840, 3360,  975,  495, kText,            "温度",                 YouYuanBold(21.75),  kHighlight,         kDefaultColour,     kLeft,   kTransparent},
    {"Label14",   kLabel,        3840, 4080,  975,  495, kText,            "阻值",                 YouYuanBold(21.75),  kHighlight,         kDefaultColour,     kLeft,   kTransparent},
    {"Label15",   kLabel,        7800, 3360,  495,  495, kText,            "℃",                    NSimSunBold(26.25),  Rgb(0xFF0000),      kDefaultColour,     kLeft,   kTransparent},
    {"Label16",   kLabel,        7800, 4080,  495,  495, kText,            "Ω",                    YouYuanBold(26.25),  Rgb(0x0000FF),      kDefaultColour,     kLeft,   kTransparent},

    {"Combo1",    kComboBox,      600, 1680, 2655,  360, kText,            "",                     SimSun(12),          kDefaultColour,     Rgb(0xFFC0C0),      kLeft,   kOpaque},
    {"Text1",     kTextBox,      1200, 3360, 1815,  495, kText,            "0",                    SimSun(24),          Rgb(0xFF8000),      Rgb(0xC0FFFF),      kRight,  kOpaque},
    {"Text2",     kTextBox,      1200, 4080, 1815,  495, kText,            "0.000",                SimSun(24),          kHighlight,         Rgb(0xC0FFFF),      kRight,  kOpaque},
    {"Text3",     kTextBox,      4800, 3360, 3015,  495, kText,            "0",                    SimSun(24),          Rgb(0xFF8000),      Rgb(0xC0FFFF),      kRight,  kOpaque},
    {"Text4",     kTextBox,      4800, 4080, 3015,  495, kText,            "0.000",                SimSun(24),          kHighlight,         Rgb(0xC0FFFF),      kRight,  kOpaque},

    {"Option1",   kRadioButton,  3960, 1800,  975,  255, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::Pt10},
    {"Option2",   kRadioButton,  5640, 1800,  975,  225, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::Pt100},
    {"Option3",   kRadioButton,  6960, 1800, 1095,  255, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::Pt1000},
    {"Option10",  kRadioButton,  3960, 2160, 1095,  180, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::Pt500},
    {"Option11",  kRadioButton,  5640, 2160, 1095,  180, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::Pt800},
    {"Option7",   kRadioButton,  3960, 2520,  975,  180, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::BA1},
    {"Option8",   kRadioButton,  5640, 2520,  975,  180, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::BA2},
    {"Option9",   kRadioButton,  7080, 2520,  975,  180, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::G53},
    {"Option4",   kRadioButton,  3960, 2805, 1095,  255, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::Cu10},
    {"Option5",   kRadioButton,  5640, 2805,  975,  255, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::Cu50},
    {"Option6",   kRadioButton,  7080, 2805,  975,  255, kRtdName,         "",                     Vrinda(14.25),       kDefaultColour,     kDefaultColour,     kLeft,   kTransparent, RtdType::Cu100},
};
static_assert(std::size(kControls) == 41);

// Exactly the radio buttons carry a resistance thermometer, each type one button, captioned with
// the type's name.
constexpr bool EveryTypeHasItsButton() {
    for (const ControlRow& row : kControls) {
        if ((row.kind == kRadioButton) != row.rtd_type.has_value()) return false;
        if ((row.kind == kRadioButton) != (row.caption == Caption::kRtdName)) return false;
    }
    for (RtdType type : kRtdTypes) {
        int buttons = 0;
        for (const ControlRow& row : kControls) buttons += row.rtd_type == type ? 1 : 0;
        if (buttons != 1) return false;
    }
    return true;
}
static_assert(EveryTypeHasItsButton());

// Every line of the two outer frames and the two entry boxes has the scroll-bar colour, every line
// of the button grid #00C0C0. Line1 is drawn inside its width, which for a line is the same stroke.
constexpr LineRow kLines[] = {
    // name        x1    y1    x2    y2  width colour
    {"Line1",     1320, 1560, 3600, 1560, 3, kScrollBar},  // left panel frame, top right of the title
    {"Line5",      120, 1560,  240, 1560, 3, kScrollBar},  // left panel frame, top left of the title
    {"Line4",      120, 1560,  120, 4800, 3, kScrollBar},  // left panel frame, left
    {"Line2",     3600, 1560, 3600, 4800, 3, kScrollBar},  // left panel frame, right
    {"Line3",      120, 4800, 3600, 4800, 3, kScrollBar},  // left panel frame, bottom
    {"Line7",      180, 3240, 3540, 3240, 2, kScrollBar},  // left entry box, top
    {"Line6",      180, 3240,  180, 4740, 2, kScrollBar},  // left entry box, left
    {"Line8",     3540, 3240, 3540, 4740, 2, kScrollBar},  // left entry box, right
    {"Line9",      180, 4740, 3540, 4740, 2, kScrollBar},  // left entry box, bottom
    {"Line14",    3720, 1560, 3840, 1560, 3, kScrollBar},  // right panel frame, top left of the title
    {"Line13",    4920, 1560, 8400, 1560, 3, kScrollBar},  // right panel frame, top right of the title
    {"Line10",    3720, 1560, 3720, 4800, 3, kScrollBar},  // right panel frame, left
    {"Line12",    8400, 4800, 8400, 1560, 3, kScrollBar},  // right panel frame, right
    {"Line11",    3720, 4800, 8400, 4800, 3, kScrollBar},  // right panel frame, bottom
    {"Line18",    3780, 3240, 8340, 3240, 2, kScrollBar},  // right entry box, top
    {"Line15",    3780, 3240, 3780, 4740, 2, kScrollBar},  // right entry box, left
    {"Line17",    8340, 4740, 8340, 3240, 2, kScrollBar},  // right entry box, right
    {"Line16",    3780, 4740, 8340, 4740, 2, kScrollBar},  // right entry box, bottom
    {"Line19(0)", 3780, 1680, 8340, 1680, 2, kGrid},       // button grid, top
    {"Line19(1)", 3780, 3120, 8340, 3120, 2, kGrid},       // button grid, bottom
    {"Line20",    3780, 1680, 3780, 3120, 2, kGrid},       // button grid, left
    {"Line21",    8340, 1680, 8340, 3120, 2, kGrid},       // button grid, right
    {"Line23",    3780, 2400, 8340, 2400, 2, kGrid},       // button grid, under the platinum rows
    {"Line22",    3780, 2760, 8340, 2760, 2, kGrid},       // button grid, above the copper row
};
// clang-format on
static_assert(std::size(kLines) == 24);
static_assert(std::all_of(std::begin(kLines), std::end(kLines),
                          [](const LineRow& l) { return l.x1 == l.x2 || l.y1 == l.y2; }));

// The light palette the window is drawn with: the colours of Qt's own default (Fusion) palette,
// written out so that neither the desktop's colour scheme nor its style can change them. Active
// and inactive windows look the same.
struct PaletteRow {
    QPalette::ColorRole role;
    QRgb normal;  // active and inactive
    QRgb disabled;
};

// clang-format off
constexpr PaletteRow kPalette[] = {
    {QPalette::WindowText,      0xFF000000, 0xFFBEBEBE},
    {QPalette::Button,          0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Light,           0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Midlight,        0xFFCACACA, 0xFFCACACA},
    {QPalette::Dark,            0xFF9F9F9F, 0xFFBEBEBE},
    {QPalette::Mid,             0xFFB8B8B8, 0xFFB8B8B8},
    {QPalette::Text,            0xFF000000, 0xFFBEBEBE},
    {QPalette::BrightText,      0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::ButtonText,      0xFF000000, 0xFFBEBEBE},
    {QPalette::Base,            0xFFFFFFFF, 0xFFEFEFEF},
    {QPalette::Window,          0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Shadow,          0xFF767676, 0xFFB1B1B1},
    {QPalette::Highlight,       0xFF308CC6, 0xFF919191},
    {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Link,            0xFF0000FF, 0xFF0000FF},
    {QPalette::LinkVisited,     0xFFFF00FF, 0xFFFF00FF},
    {QPalette::AlternateBase,   0xFFF7F7F7, 0xFFF7F7F7},
    {QPalette::NoRole,          0xFF000000, 0xFF000000},
    {QPalette::ToolTipBase,     0xFFFFFFDC, 0xFFFFFFDC},
    {QPalette::ToolTipText,     0xFF000000, 0xFF000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};
// clang-format on
static_assert(std::size(kPalette) == QPalette::NColorRoles);

QStringList FamiliesFor(FontFace face) {
    switch (face) {
        case FontFace::kSimSun:
            return {QStringLiteral("SimSun"), QStringLiteral("宋体"),
                    QStringLiteral("AR PL UMing CN")};
        case FontFace::kNSimSun:
            return {QStringLiteral("NSimSun"), QStringLiteral("新宋体"),
                    QStringLiteral("AR PL UMing CN")};
        case FontFace::kYouYuan:
            return {QStringLiteral("YouYuan"), QStringLiteral("幼圆"),
                    QStringLiteral("WenQuanYi Zen Hei")};
        case FontFace::kVrinda:
            return {QStringLiteral("Vrinda"), QStringLiteral("DejaVu Sans")};
        case FontFace::kVerdana:
            return {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")};
        case FontFace::kNone:
            break;
    }
    return {};
}

// The families of the face that are installed, in list order; all of them when none is, so that
// the system's substitution has them all to go by. Qt asks the system for a sorted list of
// fallbacks for every font whose first family is missing; given only installed ones, it does not.
// The font database lists a family in the user's language where the font has such a name
// (WenQuanYi Zen Hei as 文泉驿正黑 under zh_CN); only when none of the face's names is listed is
// each one asked for by hasFamily(), which knows every name of a font but costs a lookup in the
// system's configuration for a missing one.
QStringList InstalledFamilies(FontFace face) {
    static const QSet<QString> listed = [] {
        const QStringList families = QFontDatabase::families();
        return QSet<QString>(families.begin(), families.end());
    }();
    const QStringList wanted = FamiliesFor(face);
    QStringList found;
    for (const QString& family : wanted) {
        if (listed.contains(family)) found << family;
    }
    if (found.isEmpty()) {
        for (const QString& family : wanted) {
            if (QFontDatabase::hasFamily(family)) found << family;
        }
    }
    return found.isEmpty() ? wanted : found;
}

// The same, worked out once per face.
const QStringList& InstalledFamiliesFor(FontFace face) {
    static std::array<std::optional<QStringList>, static_cast<std::size_t>(FontFace::kVerdana) + 1>
        known;
    std::optional<QStringList>& families = known.at(static_cast<std::size_t>(face));
    if (!families) families = InstalledFamilies(face);
    return *families;
}

}  // namespace

std::span<const ControlRow> ControlTable() { return kControls; }

std::span<const LineRow> LineTable() { return kLines; }

QRect ControlRect(const ControlRow& row) {
    return {TwipsToPixels(row.left), TwipsToPixels(row.top), TwipsToPixels(row.width),
            TwipsToPixels(row.height)};
}

QRect LineRect(const LineRow& row) {
    // The stroke is centred on the line: a width of 3 covers the pixel row or column of the line
    // and one on each side, a width of 2 the line's and the one before it. It runs past both ends
    // by the same amount, so the edges of a frame close at its corners.
    const int before = row.width / 2;
    const int left = TwipsToPixels(std::min(row.x1, row.x2)) - before;
    const int top = TwipsToPixels(std::min(row.y1, row.y2)) - before;
    const int right = TwipsToPixels(std::max(row.x1, row.x2)) - before + row.width;
    const int bottom = TwipsToPixels(std::max(row.y1, row.y2)) - before + row.width;
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

QFont FontFor(const FontRow& row) {
    QFont font;
    if (row.face == FontFace::kNone) return font;
    font.setFamilies(InstalledFamiliesFor(row.face));
    font.setPixelSize(static_cast<int>(std::lround(row.points * 96.0 / 72.0)));
    font.setBold(row.bold);
    font.setUnderline(row.underline);
    return font;
}

QPalette WindowPalette() {
    QPalette palette;
    for (const PaletteRow& row : kPalette) {
        const QColor normal = QColor::fromRgba(row.normal);
        palette.setColor(QPalette::Active, row.role, normal);
        palette.setColor(QPalette::Inactive, row.role, normal);
        palette.setColor(QPalette::Disabled, row.role, QColor::fromRgba(row.disabled));
    }
    return palette;
}

QString DisplayedWebAddress(const QString& address) {
    QString shown = address;
    const qsizetype scheme_end = shown.indexOf(QStringLiteral("://"));
    if (scheme_end >= 0) shown.remove(0, scheme_end + 3);
    if (shown.endsWith(QLatin1Char('/')) && shown.indexOf(QLatin1Char('/')) == shown.size() - 1) {
        shown.chop(1);
    }
    return shown;
}

QPalette::ColorRole RoleFor(SystemColour colour) {
    switch (colour) {
        case SystemColour::kHighlight:
            return QPalette::Highlight;
        case SystemColour::kGrayText:
            return QPalette::WindowText;  // of the disabled group, see GroupFor
        case SystemColour::kActiveCaption:
            return QPalette::Highlight;
        case SystemColour::kScrollBar:
            return QPalette::Mid;
    }
    return QPalette::NoRole;
}

QPalette::ColorGroup GroupFor(SystemColour colour) {
    return colour == SystemColour::kGrayText ? QPalette::Disabled : QPalette::Active;
}

}  // namespace fendu::ui
