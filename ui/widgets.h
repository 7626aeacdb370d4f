// The three small widgets the window needs beyond Qt's own: a line shape, a clickable link label
// and a picture box that stays sharp on high-density screens.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <vector>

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

// A picture shown centred in the widget, scaled to fit with its aspect ratio kept. Given the same
// picture at several resolutions, it paints the smallest one that covers the widget at the
// screen's device pixel ratio.
class PictureBox final : public QWidget {
public:
    explicit PictureBox(QWidget* parent);

    void SetPictures(std::vector<QPixmap> pictures);
    bool HasPicture() const { return !pictures_.empty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QPixmap> pictures_;  // ascending width
};

}  // namespace fendu::ui
