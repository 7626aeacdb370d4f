#include "picture_box.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace fendu::ui {

PictureBox::PictureBox(QWidget* parent, PictureSet pictures)
    : QWidget(parent), pictures_(std::move(pictures)) {}

void PictureBox::paintEvent(QPaintEvent*) {
    if (pictures_.empty()) return;
    const QSizeF box = size();
    const QSizeF shown = QSizeF(pictures_.LargestSize()).scaled(box, Qt::KeepAspectRatio);
    const QPixmap picture =
        pictures_.CoveringWidth(static_cast<int>(std::floor(shown.width() * devicePixelRatioF())));
    if (picture.isNull()) return;
    const QRectF target((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2,
                        shown.width(), shown.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

}  // namespace fendu::ui
