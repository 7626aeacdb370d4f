#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace fendu::ui {

// A straight line drawn as a solid stroke across the whole widget; the window sizes the widget to
// the stroke. Its colour is either fixed or a role of the window's palette, looked up when painted.
class LineShape final : public QWidget {
public:
    LineShape(QWidget* parent, QColor colour);
    LineShape(QWidget* parent, QPalette::ColorRole role);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    QPalette::ColorRole role_ = QPalette::NoRole;
};

}  // namespace fendu::ui
