#pragma once

#include <QLabel>
#include <QWidget>

namespace fendu::ui {

// A label that reports a click of the left mouse button released over it, and Enter or Space
// while it has the keyboard focus. Tab reaches it (and it then shows a focus frame); a click does
// not take the focus. Screen readers announce it as a link that can be pressed.
class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent);

    // Reports a click, as a screen reader's press action does.
    void Activate() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace fendu::ui
