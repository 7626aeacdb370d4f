// The window's design: every control and every line as one row of constant data. Positions and
// sizes are in twips (1/1440 inch) inside the client area, shown at 15 twips per
// device-independent pixel.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include <optional>
#include <span>

#include "fendu/catalogue.h"

namespace fendu::ui {

inline constexpr int kTwipsPerPixel = 15;

// Client area 8520 x 4875 twips.
inline constexpr int kClientWidthTwips = 8520;
inline constexpr int kClientHeightTwips = 4875;

inline constexpr int TwipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

enum class ControlKind { kComboBox, kTextBox, kRadioButton, kLabel, kLinkLabel, kPicture };

// The designed font families; each one maps to itself first, then to a face Debian ships.
enum class FontFace { kNone, kSimSun, kNSimSun, kYouYuan, kVrinda, kVerdana };

struct FontRow {
    FontFace face = FontFace::kNone;
    double points = 0.0;  // at 96 dots per inch
    bool bold = false;
    bool underline = false;
};

// Colours of the design that follow the desktop rather than a fixed value.
enum class SystemColour { kHighlight, kGrayText, kActiveCaption, kScrollBar };

struct Colour {
    enum class Kind { kDefault, kRgb, kSystem };
    Kind kind = Kind::kDefault;
    QRgb rgb = 0;
    SystemColour system = SystemColour::kHighlight;
};

inline constexpr Colour kDefaultColour{};
inline constexpr Colour Rgb(QRgb rgb) { return {Colour::Kind::kRgb, rgb, {}}; }
inline constexpr Colour System(SystemColour system) { return {Colour::Kind::kSystem, 0, system}; }

enum class Align { kLeft, kCentre, kRight };

// Where a control's initial caption comes from: the row itself, the name of the radio button's
// resistance thermometer, or the maker's identity.
enum class Caption { kText, kRtdName, kMakerCompany, kMakerBrand, kMakerWebAddress, kMakerLogo };

struct ControlRow {
    const char* name;
    ControlKind kind;
    int left, top, width, height;  // twips
    Caption caption;
    const char* text;  // UTF-8; used when caption is kText
    FontRow font;
    Colour fore;
    Colour back;
    Align align;
    bool opaque;
    std::optional<RtdType> rtd_type = {};  // a radio button's resistance thermometer
};

struct LineRow {
    const char* name;
    int x1, y1, x2, y2;  // twips; every line is horizontal or vertical
    int width;           // pixels
    Colour colour;
};

// Every control other than the lines, in the order they are created (later ones lie on top).
std::span<const ControlRow> ControlTable();

// The 24 lines of the two panel frames, the two entry boxes and the button grid.
std::span<const LineRow> LineTable();

// A control's rectangle in device-independent pixels.
QRect ControlRect(const ControlRow& row);

// The rectangle a line's stroke covers, in device-independent pixels.
QRect LineRect(const LineRow& row);

// The font of a row: of the designed family and the Debian fallback, in this order, those that are
// installed, at the pixel size that the point size has at 96 dots per inch.
QFont FontFor(const FontRow& row);

// The window's own palette: light, the same on every desktop, so the design's fixed colours keep
// their contrast under a dark colour scheme. The system colours of the design come from it.
QPalette WindowPalette();

// The maker's web address as the link label shows it: without the scheme, and without a trailing
// slash that is its only one ("https://fendu.example/" shows "fendu.example").
QString DisplayedWebAddress(const QString& address);

// The palette role that stands for a system colour of the design.
QPalette::ColorRole RoleFor(SystemColour colour);
QPalette::ColorGroup GroupFor(SystemColour colour);

}  // namespace fendu::ui
