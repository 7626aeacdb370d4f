#include "entry_box.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace fendu::ui {

EntryBox::EntryBox(QWidget* parent) : QLineEdit(parent) {
    // Connected before anyone else, so the text before an edit is still at hand when it is counted.
    connect(this, &QLineEdit::textEdited, this, &EntryBox::CountEdit);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { last_text_ = text; });
}

qsizetype EntryBox::Room() const { return maxLength() - (text().size() - selectionLength()); }

bool EntryBox::PasteCut(QClipboard::Mode mode) {
    if (isReadOnly()) return false;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    const qsizetype room = Room();
    if (pasted.size() <= room) return false;
    insert(pasted.left(room));
    return true;
}

// The characters an edit removed and inserted: what lies between the start and the end that the
// text before and after it have in common.
void EntryBox::CountEdit(const QString& text) {
    const QString& before = last_text_;
    const qsizetype shorter = std::min(before.size(), text.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == text[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == text[text.size() - 1 - tail]) {
        ++tail;
    }
    edited_characters_ += (before.size() - head - tail) + (text.size() - head - tail);
    ++edits_;
}

void EntryBox::BoundUndoHistory() {
    if (composing_ || (edits_ < kUndoEdits && edited_characters_ < kUndoCharacters)) return;
    edits_ = 0;
    edited_characters_ = 0;
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    // Given its own text, a QLineEdit empties its undo history and raises no change event.
    setText(text());
    if (length == 0) {
        setCursorPosition(cursor);
    } else if (cursor == start) {
        setSelection(start + length, -length);
    } else {
        setSelection(start, length);
    }
}

namespace {

// Whether a key edits the text, as QLineEdit takes it: a printable character without Ctrl, Alt
// or Meta, or one of the keys that remove or paste. Undo and redo are none of them.
bool Edits(const QKeyEvent& event) {
    for (QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Delete, QKeySequence::Backspace,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (event.matches(edit)) return true;
    }
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

void EntryBox::keyPressEvent(QKeyEvent* event) {
    if (Edits(*event)) BoundUndoHistory();
    if (event->matches(QKeySequence::Paste)) {
        // As in QLineEdit: Ctrl+Shift+Insert pastes the selection.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        if (PasteCut(selection ? QClipboard::Selection : QClipboard::Clipboard)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// Qt removes the selection, then the replacement, then inserts the commit string; the room is
// what is left of the maximum length after the two removals.
void EntryBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString& commit = event->commitString();
    qsizetype length = text().size() - selectionLength();
    const qsizetype cursor = hasSelectedText() ? selectionStart() : cursorPosition();
    if (event->replacementLength() > 0) {
        const qsizetype from = std::max<qsizetype>(cursor + event->replacementStart(), 0);
        if (from + event->replacementLength() <= length) length -= event->replacementLength();
    }
    const qsizetype room = std::max<qsizetype>(maxLength() - length, 0);
    if (commit.size() > room) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(commit.left(room), event->replacementStart(),
                            event->replacementLength());
        QLineEdit::inputMethodEvent(&cut);
        event->setAccepted(cut.isAccepted());
    } else {
        QLineEdit::inputMethodEvent(event);
    }
    composing_ = !event->preeditString().isEmpty();
}

void EntryBox::mouseReleaseEvent(QMouseEvent* event) {
    // As in QLineEdit: the middle button pastes the selection where the system has one.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        BoundUndoHistory();
        deselect();
        if (PasteCut(QClipboard::Selection)) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NameStandardActions(const QMenu& menu) {
    constexpr std::pair<const char*, const char*> kNames[] = {
        {"&Undo", "edit-undo"},       {"&Redo", "edit-redo"},   {"Cu&t", "edit-cut"},
        {"&Copy", "edit-copy"},       {"&Paste", "edit-paste"}, {"Delete", "edit-delete"},
        {"Select All", "select-all"},
    };
    for (QAction* action : menu.actions()) {
        if (!action->objectName().isEmpty() || action->isSeparator()) continue;
        const QString label = action->text().section(QLatin1Char('\t'), 0, 0);
        for (const auto& [source, name] : kNames) {
            if (label == QLineEdit::tr(source)) action->setObjectName(QLatin1String(name));
        }
    }
}

// The standard menu, with its Paste cut to the room as well.
void EntryBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    NameStandardActions(*menu);
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String(kPasteAction)) continue;
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, [this] {
            BoundUndoHistory();
            if (!PasteCut(QClipboard::Clipboard)) QLineEdit::paste();
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace fendu::ui
