#include "caption_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace fendu::ui {
namespace {

// The outline's box of the text's glyphs, widened by the pixel that anti-aliasing and a
// synthesised bold face can put just past it.
QRect TextInk(const QFontMetrics& metrics, const QString& text) {
    if (text.isEmpty()) return {};
    return metrics.tightBoundingRect(text).adjusted(-1, -1, 1, 1);
}

// Where a label draws its text: the left end of the text line inside the box, and the baseline
// under the box's top edge.
QPoint LabelTextOrigin(const QFontMetrics& metrics, const QString& text, const QRect& box,
                       Align align) {
    const int advance = metrics.horizontalAdvance(text);
    int x = box.left();
    if (align == Align::kRight) x = box.left() + box.width() - advance;
    if (align == Align::kCentre) x = box.left() + (box.width() - advance) / 2;
    return {x, box.top() + metrics.ascent()};
}

// The ink of the control's caption (and of a radio button's indicator) in the window's
// coordinates, were the control given this box, in its current font.
QRect CaptionInk(const QWidget* control, const QRect& box, Align align) {
    const QFontMetrics metrics = control->fontMetrics();
    if (const auto* button = qobject_cast<const QRadioButton*>(control)) {
        // The style draws the indicator and then the text, left-aligned and centred vertically
        // in the rest of the box.
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(QPoint(0, 0), box.size());
        option.text = button->text();
        const QStyle* style = button->style();
        const QRect indicator =
            style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        const QRect contents =
            style->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        const int baseline =
            contents.top() + (contents.height() - metrics.height()) / 2 + metrics.ascent();
        const QRect text = TextInk(metrics, option.text).translated(contents.left(), baseline);
        return indicator.united(text).translated(box.topLeft());
    }
    const QString text = static_cast<const QLabel*>(control)->text();
    return TextInk(metrics, text).translated(LabelTextOrigin(metrics, text, box, align));
}

// The room the caption needs in the control's current font: a label's text line with any ink
// that reaches past its ends, a radio button's size hint.
QSize NeededSize(const QWidget* control, Align align) {
    if (qobject_cast<const QRadioButton*>(control)) return control->sizeHint();
    const QFontMetrics metrics = control->fontMetrics();
    const QString text = static_cast<const QLabel*>(control)->text();
    if (text.isEmpty()) return {};
    const QRect ink = TextInk(metrics, text);
    const int advance = metrics.horizontalAdvance(text);
    const int before = std::max(0, -ink.left());
    const int after = std::max(0, ink.right() + 1 - advance);
    // Ink past the alignment edge would need the edge to move; only the far side grows.
    int width = advance;
    if (align != Align::kLeft) width += before;
    if (align != Align::kRight) width += after;
    const int height = std::max(metrics.height(), metrics.ascent() + ink.bottom() + 1);
    return {width, height};
}

// The design box grown to the needed size: horizontally away from the alignment edge, and
// downwards for a label (its text starts at the top) or evenly about its middle for a radio
// button. The design's position stays the anchor.
QRect GrownBox(const QRect& design, QSize needed, const ControlRow& row) {
    QRect box = design;
    if (needed.width() > box.width()) {
        const int extra = needed.width() - box.width();
        switch (row.align) {
            case Align::kLeft:
                box.setRight(box.right() + extra);
                break;
            case Align::kRight:
                box.setLeft(box.left() - extra);
                break;
            case Align::kCentre:
                box.adjust(-extra / 2, 0, extra - extra / 2, 0);
                break;
        }
    }
    if (needed.height() > box.height()) {
        const int extra = needed.height() - box.height();
        if (row.kind == ControlKind::kRadioButton) {
            box.adjust(0, -extra / 2, 0, extra - extra / 2);
        } else {
            box.setBottom(box.bottom() + extra);
        }
    }
    return box;
}

// Whether the ink crosses what it must keep off: the lines (less what its opaque design box
// covers) and the controls whose design boxes do not overlap its own.
bool CrossesObstacle(const QRect& ink, const ControlRow& row) {
    const QRect own = ControlRect(row);
    for (const LineRow& line : LineTable()) {
        const QRect crossed = ink & LineRect(line);
        if (!crossed.isEmpty() && !(row.opaque && own.contains(crossed))) return true;
    }
    for (const ControlRow& other : ControlTable()) {
        const QRect box = ControlRect(other);
        if (&other != &row && !box.intersects(own) && box.intersects(ink)) return true;
    }
    return false;
}

// The caption's box and ink in one font.
struct Measured {
    QRect box;
    QRect ink;
};

Measured Measure(QWidget* control, const ControlRow& row, const QFont& font) {
    control->setFont(font);
    const QRect box = GrownBox(ControlRect(row), NeededSize(control, row.align), row);
    // Ink outside the box is cut off, not drawn.
    return {box, CaptionInk(control, box, row.align) & box};
}

// Where the ink would be in a font `ratio` times the size measured, were it in proportion: scaled
// about what stays put as the caption grows, its alignment edge horizontally, a label's top or a
// radio button's middle vertically.
QRect ScaledInk(const Measured& measured, const ControlRow& row, double ratio) {
    const QRect& box = measured.box;
    double x = box.left();
    if (row.align == Align::kRight) x = box.left() + box.width();
    if (row.align == Align::kCentre) x = box.left() + box.width() / 2.0;
    const double y =
        row.kind == ControlKind::kRadioButton ? box.top() + box.height() / 2.0 : box.top();
    const QRect& ink = measured.ink;
    const auto scaled = [ratio](double anchor, int edge) {
        return anchor + (edge - anchor) * ratio;
    };
    const int left = static_cast<int>(std::floor(scaled(x, ink.left())));
    const int right = static_cast<int>(std::ceil(scaled(x, ink.left() + ink.width())));
    const int top = static_cast<int>(std::floor(scaled(y, ink.top())));
    const int bottom = static_cast<int>(std::ceil(scaled(y, ink.top() + ink.height())));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The largest pixel size below the one measured at which the ink, in proportion, crosses nothing;
// 1 when there is none. Only rectangles are compared: no font of another size is made for it.
int FittingSize(const Measured& measured, const ControlRow& row, int measured_size) {
    for (int size = measured_size - 1; size > 1; --size) {
        const double ratio = static_cast<double>(size) / measured_size;
        if (!CrossesObstacle(ScaledInk(measured, row, ratio), row)) return size;
    }
    return 1;
}

}  // namespace

// The caption is measured in its designed font; where its ink crosses something, the size at which
// it would fit in proportion is worked out and measured to verify it. A face whose smaller size is
// wider than in proportion would take a further step, from what that size measured.
void FitCaption(QWidget* control, const ControlRow& row) {
    QFont font = FontFor(row.font);
    Measured measured = Measure(control, row, font);
    while (font.pixelSize() > 1 && CrossesObstacle(measured.ink, row)) {
        font.setPixelSize(FittingSize(measured, row, font.pixelSize()));
        measured = Measure(control, row, font);
    }
    control->setGeometry(measured.box);
}

}  // namespace fendu::ui
