#include "caption_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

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

}  // namespace

void FitCaption(QWidget* control, const ControlRow& row) {
    const QRect design = ControlRect(row);
    QFont font = FontFor(row.font);
    for (;;) {
        control->setFont(font);
        const QRect box = GrownBox(design, NeededSize(control, row.align), row);
        // Ink outside the box is cut off, not drawn.
        const QRect ink = CaptionInk(control, box, row.align) & box;
        if (font.pixelSize() <= 1 || !CrossesObstacle(ink, row)) {
            control->setGeometry(box);
            return;
        }
        font.setPixelSize(font.pixelSize() - 1);
    }
}

}  // namespace fendu::ui
