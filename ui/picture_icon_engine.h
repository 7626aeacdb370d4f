#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "picture_set.h"

namespace fendu::ui {

// An icon from a picture set, say a window icon: each size is decoded when it is asked for. The
// window's platform asks for every size to hand them to the window manager (X11), or for none
// (Wayland, offscreen). Every mode and state shows the same pixels.
class PictureIconEngine final : public QIconEngine {
public:
    explicit PictureIconEngine(PictureSet pictures);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    PictureSet pictures_;
};

}  // namespace fendu::ui
