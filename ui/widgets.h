// The small widgets the window needs beyond Qt's own: an entry box, a type list whose drop-down
// keeps the window's colours, a line shape, a clickable link label, a picture box that stays sharp
// on high-density screens, and an icon that decodes only the sizes asked for.
#pragma once

#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include <span>
#include <vector>

namespace fendu::ui {

// A text box for entries, a QLineEdit in all but two things:
//
// - A paste (keys, context menu, middle button) or input-method commit longer than the room left
//   under the maximum length is cut to that room before it is inserted. The box ends up holding
//   what Qt keeps of it, without Qt's own cutting, which copies the rest of the text once for every
//   character it keeps (tens of milliseconds for a paste that fills the box).
// - The undo history is bounded: once it holds kUndoEdits edits, or edits that removed and
//   inserted kUndoCharacters characters, it starts afresh before the next edit by key or paste,
//   the text, cursor and selection staying as they are; so the last edit can always be undone,
//   and moving about or pressing Ctrl does not lose it. The window's own writes (setText) clear
//   it, as in every QLineEdit.
class EntryBox final : public QLineEdit {
public:
    static constexpr int kUndoEdits = 100;
    static constexpr qsizetype kUndoCharacters = 100'000;  // about three pastes that fill the box

    explicit EntryBox(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // How many characters fit in place of the selection.
    qsizetype Room() const;
    // Pastes from the clipboard when its text is longer than the room; false when it fits, and Qt
    // pastes it as it is.
    bool PasteCut(QClipboard::Mode mode);
    void CountEdit(const QString& text);
    void BoundUndoHistory();

    QString last_text_;
    int edits_ = 0;
    qsizetype edited_characters_ = 0;
    bool composing_ = false;  // an input method's preedit text is on show
};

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

// A group of controls for a screen reader, named by what they choose, with them as its only
// children (see accessibility.h). It draws nothing and takes no input of its own.
class ButtonGroupBox final : public QWidget {
    Q_OBJECT

public:
    explicit ButtonGroupBox(QWidget* parent) : QWidget(parent) {}
};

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

// The same picture at several resolutions, from files or resources. Each one's size is read from
// its file's header; its pixels are decoded when it is first asked for, so a window decodes only
// the resolutions it shows. A file that is no picture of a known format is left out.
class PictureSet {
public:
    explicit PictureSet(std::span<const char* const> paths);

    bool empty() const { return pictures_.empty(); }
    QSize LargestSize() const { return empty() ? QSize() : pictures_.back().size; }
    QList<QSize> Sizes() const;

    // The narrowest picture at least `width` pixels wide, or the widest; a null pixmap when there
    // is none. A picture that does not decode is left out from then on.
    QPixmap CoveringWidth(int width);

private:
    struct Picture {
        QString path;
        QSize size;
        QPixmap pixmap;  // null until first asked for
    };
    std::vector<Picture> pictures_;  // ascending width
};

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
