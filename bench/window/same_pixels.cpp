#include "same_pixels.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRadioButton>

#include <optional>

namespace fendu::bench {
namespace {

constexpr QRgb kFrame = 0xB8B8B8;  // the palette's Mid, which Form1's frame lines take
constexpr QRgb kGrid = 0x00C0C0;

struct Line {
    int left, top, width, height;
    QRgb colour;
};

// In Form1's order of creation, which is the order they lie on top of each other.
// clang-format off
constexpr Line kLines[] = {
    {87, 103, 155, 3, kFrame},  {7, 103, 11, 3, kFrame},    {7, 103, 3, 219, kFrame},
    {239, 103, 3, 219, kFrame}, {7, 319, 235, 3, kFrame},   {11, 215, 226, 2, kFrame},
    {11, 215, 2, 102, kFrame},  {235, 215, 2, 102, kFrame}, {11, 315, 226, 2, kFrame},
    {247, 103, 11, 3, kFrame},  {327, 103, 235, 3, kFrame}, {247, 103, 3, 219, kFrame},
    {559, 103, 3, 219, kFrame}, {247, 319, 315, 3, kFrame}, {251, 215, 306, 2, kFrame},
    {251, 215, 2, 102, kFrame}, {555, 215, 2, 102, kFrame}, {251, 315, 306, 2, kFrame},
    {251, 111, 306, 2, kGrid},  {251, 207, 306, 2, kGrid},  {251, 111, 2, 98, kGrid},
    {555, 111, 2, 98, kGrid},   {251, 159, 306, 2, kGrid},  {251, 183, 306, 2, kGrid},
};
// clang-format on

enum class Kind { kLabel, kLink, kHidden, kLogo, kCombo, kBox, kRadio, kChecked };

constexpr const char* kZenHei = "WenQuanYi Zen Hei";
constexpr const char* kUMing = "AR PL UMing CN";
constexpr const char* kDejaVu = "DejaVu Sans";

struct Control {
    Kind kind;
    const char16_t* text;
    int left, top, width, height;
    const char* family;  // none for the logo
    int pixels;
    bool bold;
    QRgb fore;                 // text colour; 0 for the style's own
    std::optional<QRgb> back;  // an opaque label's, a box's or the list's background
    Qt::Alignment align;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kBoxAlign = Qt::AlignRight | Qt::AlignVCenter;
constexpr QRgb kGrayText = 0xBEBEBE;   // the palette's disabled text
constexpr QRgb kHighlight = 0x308CC6;  // the palette's Highlight
constexpr QRgb kEntry = 0xC0FFFF;

// The boxes and fonts the captions end up with when Form1 opens; "mV" is fitted to 23 pixels.
// clang-format off
constexpr Control kControls[] = {
    {Kind::kLabel, u"热电偶、热电阻分度表", 136, 8, 241, 30, kZenHei, 24, true, 0xFF0000, {}, kLeft},
    {Kind::kLabel, u"Fendu Instruments", 120, 64, 257, 24, kDejaVu, 20, false, 0x808080, {}, kLeft},
    {Kind::kLabel, u"分度", 200, 42, 57, 17, kZenHei, 14, false, 0x808080, 0xEFEFEF, kLeft},
    {Kind::kLink, u"fendu.example", 264, 40, 143, 23, kDejaVu, 19, false, 0x0000FF, {}, kLeft},
    {Kind::kLogo, u"", 424, 16, 126, 68, nullptr, 0, false, 0, {}, kLeft},
    {Kind::kLabel, u"热电偶分度", 18, 95, 73, 17, kZenHei, 14, false, 0xFF0000, kGrayText, kLeft},
    {Kind::kLabel, u"热电阻分度", 258, 95, 73, 17, kZenHei, 14, false, 0xFF0000, kGrayText, kLeft},
    {Kind::kLabel, u"K", 16, 134, 21, 34, kDejaVu, 29, false, 0xFF0000, {}, kLeft},
    {Kind::kLabel, u" 型分度", 32, 144, 73, 25, kZenHei, 20, false, 0x0000FF, {}, kLeft},
    {Kind::kLabel, u"镍铬-镍硅", 16, 168, 97, 17, kZenHei, 14, false, 0x804000, {}, kCentre},
    {Kind::kLabel, u"旧称：EU-2", 24, 184, 80, 17, kZenHei, 14, false, kHighlight, {}, kCentre},
    {Kind::kLabel, u"-150  1372℃", 120, 163, 113, 17, kZenHei, 14, false, 0x0000FF, {}, kRight},
    {Kind::kLabel, u"-4.917  54.873mV", 112, 183, 121, 17, kZenHei, 14, false, 0x0000FF, {}, kRight},
    {Kind::kHidden, u"~", 163, 168, 17, 17, kZenHei, 14, false, 0xFF8080, {}, kLeft},
    {Kind::kLabel, u"~", 163, 188, 17, 17, kZenHei, 14, false, 0xFF8080, {}, kLeft},
    {Kind::kLabel, u"~", 179, 168, 17, 17, kZenHei, 14, false, 0xFF8080, {}, kLeft},
    {Kind::kHidden, u"~", 185, 168, 17, 17, kZenHei, 14, false, 0xFF8080, {}, kLeft},
    {Kind::kLabel, u"温度", 16, 224, 65, 37, kZenHei, 29, true, 0x0000FF, {}, kLeft},
    {Kind::kLabel, u"电势", 16, 272, 65, 37, kZenHei, 29, true, 0x0000FF, {}, kLeft},
    {Kind::kLabel, u"℃", 200, 224, 33, 41, kZenHei, 32, true, 0xFF0000, {}, kLeft},
    {Kind::kLabel, u"mV", 200, 272, 41, 33, kZenHei, 23, true, 0x0000FF, {}, kLeft},
    {Kind::kLabel, u"温度", 256, 224, 65, 37, kZenHei, 29, true, kHighlight, {}, kLeft},
    {Kind::kLabel, u"阻值", 256, 272, 65, 37, kZenHei, 29, true, kHighlight, {}, kLeft},
    {Kind::kLabel, u"℃", 520, 224, 35, 38, kUMing, 35, true, 0xFF0000, {}, kLeft},
    {Kind::kLabel, u"Ω", 520, 272, 33, 44, kZenHei, 35, true, 0x0000FF, {}, kLeft},
    {Kind::kCombo, u"", 40, 112, 177, 24, kUMing, 16, false, 0, 0xFFC0C0, kLeft},
    {Kind::kBox, u"0", 80, 224, 121, 33, kUMing, 32, false, 0xFF8000, kEntry, kBoxAlign},
    {Kind::kBox, u"0.000", 80, 272, 121, 33, kUMing, 32, false, kHighlight, kEntry, kBoxAlign},
    {Kind::kBox, u"0", 320, 224, 201, 33, kUMing, 32, false, 0xFF8000, kEntry, kBoxAlign},
    {Kind::kBox, u"100.000", 320, 272, 201, 33, kUMing, 32, false, kHighlight, kEntry, kBoxAlign},
    {Kind::kRadio, u"Pt10", 264, 114, 69, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kChecked, u"Pt100", 376, 113, 81, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kRadio, u"Pt1000", 464, 114, 93, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kRadio, u"Pt500", 264, 136, 81, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kRadio, u"Pt800", 376, 136, 81, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kRadio, u"BA1", 264, 160, 65, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kRadio, u"BA2", 376, 160, 65, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kRadio, u"G53", 472, 160, 65, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kRadio, u"Cu10", 264, 181, 75, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kRadio, u"Cu50", 376, 181, 75, 29, kDejaVu, 19, false, 0, {}, kLeft},
    {Kind::kRadio, u"Cu100", 472, 181, 87, 29, kDejaVu, 19, false, 0, {}, kLeft},
};
// clang-format on
static_assert(std::size(kControls) == 41);

// The logo, scaled to fit the box with its aspect ratio kept, centred.
class Logo final : public QWidget {
public:
    explicit Logo(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const QPixmap logo(QStringLiteral(":/floor/logo.png"));
        const QSizeF shown = QSizeF(logo.size()).scaled(size(), Qt::KeepAspectRatio);
        const QRectF target((width() - shown.width()) / 2, (height() - shown.height()) / 2,
                            shown.width(), shown.height());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, logo, QRectF(logo.rect()));
    }
};

QFont FontOf(const Control& row) {
    QFont font;
    font.setFamilies({QString::fromLatin1(row.family)});
    font.setPixelSize(row.pixels);
    font.setBold(row.bold);
    font.setUnderline(row.kind == Kind::kLink);
    return font;
}

// The text colour in the active and inactive window, the background in every state.
void SetColours(QWidget* control, QPalette::ColorRole fore_role, QRgb fore,
                std::initializer_list<QPalette::ColorRole> back_roles, std::optional<QRgb> back) {
    QPalette palette = control->palette();
    if (fore != 0) {
        palette.setColor(QPalette::Active, fore_role, QColor::fromRgb(fore));
        palette.setColor(QPalette::Inactive, fore_role, QColor::fromRgb(fore));
    }
    if (back) {
        for (QPalette::ColorRole role : back_roles) palette.setColor(role, QColor::fromRgb(*back));
    }
    control->setPalette(palette);
}

QWidget* Make(const Control& row, QWidget* window) {
    const QString text = QString::fromUtf16(row.text);
    switch (row.kind) {
        case Kind::kLabel:
        case Kind::kLink:
        case Kind::kHidden: {
            auto* label = new QLabel(text, window);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(row.align);
            label->setAutoFillBackground(row.back.has_value());
            SetColours(label, QPalette::WindowText, row.fore, {QPalette::Window}, row.back);
            if (row.kind == Kind::kLink) label->setCursor(Qt::PointingHandCursor);
            if (row.kind == Kind::kHidden) label->hide();
            return label;
        }
        case Kind::kLogo:
            return new Logo(window);
        case Kind::kCombo: {
            auto* combo = new QComboBox(window);
            for (const char* letter : {"S", "R", "B", "K", "N", "E", "J", "T"}) {
                combo->addItem(QString::fromLatin1(letter));
            }
            combo->setCurrentIndex(-1);
            SetColours(combo, QPalette::ButtonText, row.fore, {QPalette::Button, QPalette::Base},
                       row.back);
            return combo;
        }
        case Kind::kBox: {
            auto* box = new QLineEdit(text, window);
            box->setAlignment(row.align);
            SetColours(box, QPalette::Text, row.fore, {QPalette::Base}, row.back);
            return box;
        }
        case Kind::kRadio:
        case Kind::kChecked: {
            auto* button = new QRadioButton(text, window);
            button->setChecked(row.kind == Kind::kChecked);
            return button;
        }
    }
    return nullptr;
}

}  // namespace

void BuildSamePixelsWindow(QWidget& window) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("热电偶、热电阻分度表"));
    window.setFixedSize(568, 325);
    // The window icon goes to the desktop, where the platform has one: Qt's icon from files
    // decodes its sizes as they are added, so offscreen, where no size is asked for, there is none.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        QIcon icon;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            icon.addFile(QStringLiteral(":/floor/icon-%1.png").arg(size), QSize(size, size));
        }
        window.setWindowIcon(icon);
    }
    for (const Line& line : kLines) {
        auto* stroke = new QWidget(&window);
        stroke->setAutoFillBackground(true);
        QPalette palette = stroke->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(line.colour));
        stroke->setPalette(palette);
        stroke->setGeometry(line.left, line.top, line.width, line.height);
    }
    QWidget* list = nullptr;
    for (const Control& row : kControls) {
        QWidget* control = Make(row, &window);
        control->setGeometry(row.left, row.top, row.width, row.height);
        if (row.family != nullptr) control->setFont(FontOf(row));
        if (row.kind == Kind::kCombo) list = control;
    }
    list->setFocus(Qt::OtherFocusReason);
}

}  // namespace fendu::bench
