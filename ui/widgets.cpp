#include "widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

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

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::SetPictures(std::vector<QPixmap> pictures) {
    std::erase_if(pictures, [](const QPixmap& p) { return p.isNull(); });
    std::sort(pictures.begin(), pictures.end(),
              [](const QPixmap& a, const QPixmap& b) { return a.width() < b.width(); });
    pictures_ = std::move(pictures);
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (pictures_.empty()) return;
    const QSizeF box = size();
    const QSizeF natural = pictures_.back().size();
    const QSizeF shown = natural.scaled(box, Qt::KeepAspectRatio);
    const qreal needed_width = shown.width() * devicePixelRatioF();
    const QPixmap* picture = &pictures_.back();
    for (const QPixmap& candidate : pictures_) {
        if (candidate.width() >= std::floor(needed_width)) {
            picture = &candidate;
            break;
        }
    }
    const QRectF target((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2,
                        shown.width(), shown.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, *picture, QRectF(picture->rect()));
}

}  // namespace fendu::ui
