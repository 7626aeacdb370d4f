#pragma once

#include <QWidget>

namespace fendu::ui {

// A group of controls for a screen reader, named by what they choose, with them as its only
// children (see accessibility.h). It draws nothing and takes no input of its own.
class ButtonGroupBox final : public QWidget {
    Q_OBJECT

public:
    explicit ButtonGroupBox(QWidget* parent) : QWidget(parent) {}
};

}  // namespace fendu::ui
