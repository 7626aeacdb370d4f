#pragma once

#include <QComboBox>
#include <QWidget>

namespace fendu::ui {

// The thermocouple type list: a drop-down list in all but two things. The list it drops down is
// a window of its own, which Qt paints in the desktop's colours (or a menu's), whatever the window
// the box sits in; this one takes the palette of the box's window each time it opens, so a light
// window keeps a light list under a dark desktop. And a screen reader reads it by what it is,
// with the chosen type as its value (see accessibility.h).
class TypeList final : public QComboBox {
    Q_OBJECT

public:
    explicit TypeList(QWidget* parent);

    void showPopup() override;
};

}  // namespace fendu::ui
