#pragma once

#include <QWidget>

#include "picture_set.h"

namespace fendu::ui {

// A picture shown centred in the widget, scaled to fit with its aspect ratio kept. Given the same
// picture at several resolutions, it paints the smallest one that covers the widget at the
// screen's device pixel ratio.
class PictureBox final : public QWidget {
public:
    PictureBox(QWidget* parent, PictureSet pictures);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureSet pictures_;
};

}  // namespace fendu::ui
