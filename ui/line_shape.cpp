#include "line_shape.h"

#include <QPainter>

namespace fendu::ui {

LineShape::LineShape(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

LineShape::LineShape(QWidget* parent, QPalette::ColorRole role) : QWidget(parent), role_(role) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), role_ == QPalette::NoRole ? colour_ : palette().color(role_));
}

}  // namespace fendu::ui
