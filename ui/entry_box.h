#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QWidget>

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
    // The object name of the context menu's Paste entry.
    static constexpr const char* kPasteAction = "edit-paste";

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

// The entries of a QLineEdit's standard context menu get the object names that Qt gives them from
// 6.5 on ("edit-undo", "edit-cut", "edit-paste", "select-all" ...), by which the entry box and its
// tests find them whatever the language. An entry Qt has named keeps its name; one it has not is
// known by its label in the translation in use.
void NameStandardActions(const QMenu& menu);

}  // namespace fendu::ui
