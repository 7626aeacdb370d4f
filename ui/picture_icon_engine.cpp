#include "picture_icon_engine.h"

#include <QPainter>

#include <utility>

namespace fendu::ui {

PictureIconEngine::PictureIconEngine(PictureSet pictures) : pictures_(std::move(pictures)) {}

void PictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    painter->drawPixmap(rect, picture);
}

// As Qt's own pixmap icons: the picture that covers the size, scaled down to fit it.
QPixmap PictureIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    const QPixmap picture = pictures_.CoveringWidth(size.width());
    if (picture.isNull() || (picture.width() <= size.width() && picture.height() <= size.height()))
        return picture;
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QSize PictureIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const QList<QSize> sizes = pictures_.Sizes();
    const auto covering = std::find_if(
        sizes.begin(), sizes.end(), [&size](const QSize& s) { return s.width() >= size.width(); });
    const QSize picture = covering == sizes.end() ? pictures_.LargestSize() : *covering;
    return picture.width() <= size.width() && picture.height() <= size.height()
               ? picture
               : picture.scaled(size, Qt::KeepAspectRatio);
}

QList<QSize> PictureIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return pictures_.Sizes();
}

QIconEngine* PictureIconEngine::clone() const { return new PictureIconEngine(*this); }

QString PictureIconEngine::key() const { return QStringLiteral("fendu-pictures"); }

bool PictureIconEngine::isNull() { return pictures_.empty(); }

}  // namespace fendu::ui
