#include "widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>
#include <utility>

namespace fendu::ui {

EntryBox::EntryBox(QWidget* parent) : QLineEdit(parent) {
    // Connected before anyone else, so the text before an edit is still at hand when it is counted.
    connect(this, &QLineEdit::textEdited, this, &EntryBox::CountEdit);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { last_text_ = text; });
}

TypeList::TypeList(QWidget* parent) : QComboBox(parent) {}

void TypeList::showPopup() {
    // Some styles draw the frame with the list window's palette. The items are drawn with the
    // list's own, and only with the roles set in it explicitly: the others come from a menu's.
    const QPalette& colours = window()->palette();
    view()->window()->setPalette(colours);
    view()->setPalette(colours);
    QComboBox::showPopup();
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

// The standard menu, with its Paste cut to the room as well: the entry that QLineEdit labels Paste
// (in the translation in use; a tab and the shortcut may follow) runs the cutting paste instead.
void EntryBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    const QString paste_label = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != paste_label) continue;
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, [this] {
            BoundUndoHistory();
            if (!PasteCut(QClipboard::Clipboard)) QLineEdit::paste();
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

LineShape::LineShape(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

LineShape::LineShape(QWidget* parent, QPalette::ColorRole role) : QWidget(parent), role_(role) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), role_ == QPalette::NoRole ? colour_ : palette().color(role_));
}

namespace {

// The screen reader's view of a LinkLabel: a link named by its text, with a press action.
class LinkLabelAccessible final : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            static_cast<LinkLabel*>(widget())->Activate();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

QAccessibleInterface* LinkLabelAccessibleFactory(const QString&, QObject* object) {
    auto* link = qobject_cast<LinkLabel*>(object);
    return link ? new LinkLabelAccessible(link) : nullptr;
}

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    static const bool factory_installed = [] {
        QAccessible::installFactory(&LinkLabelAccessibleFactory);
        return true;
    }();
    (void)factory_installed;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // A held key opens the address once.
            event->accept();
            if (!event->isAutoRepeat()) emit clicked();
            return;
        default:
            QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

PictureSet::PictureSet(std::span<const char* const> paths) {
    for (const char* path : paths) {
        const QString file = QString::fromUtf8(path);
        const QSize size = QImageReader(file).size();
        if (size.isValid()) pictures_.push_back({file, size, {}});
    }
    std::stable_sort(pictures_.begin(), pictures_.end(), [](const Picture& a, const Picture& b) {
        return a.size.width() < b.size.width();
    });
}

QList<QSize> PictureSet::Sizes() const {
    QList<QSize> sizes;
    for (const Picture& picture : pictures_) sizes << picture.size;
    return sizes;
}

QPixmap PictureSet::CoveringWidth(int width) {
    while (!pictures_.empty()) {
        const auto covering =
            std::find_if(pictures_.begin(), pictures_.end(),
                         [width](const Picture& picture) { return picture.size.width() >= width; });
        Picture& picture = covering == pictures_.end() ? pictures_.back() : *covering;
        if (picture.pixmap.isNull()) picture.pixmap.load(picture.path);
        if (!picture.pixmap.isNull()) return picture.pixmap;
        pictures_.erase(pictures_.begin() + (&picture - pictures_.data()));
    }
    return {};
}

PictureBox::PictureBox(QWidget* parent, PictureSet pictures)
    : QWidget(parent), pictures_(std::move(pictures)) {}

void PictureBox::paintEvent(QPaintEvent*) {
    if (pictures_.empty()) return;
    const QSizeF box = size();
    const QSizeF shown = QSizeF(pictures_.LargestSize()).scaled(box, Qt::KeepAspectRatio);
    const QPixmap picture =
        pictures_.CoveringWidth(static_cast<int>(std::floor(shown.width() * devicePixelRatioF())));
    if (picture.isNull()) return;
    const QRectF target((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2,
                        shown.width(), shown.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

PictureIconEngine::PictureIconEngine(PictureSet pictures) : pictures_(std::move(pictures)) {}

void PictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    painter->drawPixmap(rect, picture);
}

// As Qt's own pixmap icons: the picture that covers the size, scaled down to fit it.
QPixmap PictureIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    const QPixmap picture = pictures_.CoveringWidth(size.width());
    if (picture.isNull() || (picture.width() <= size.width() && picture.height() <= size.height()))
        return picture;
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QSize PictureIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const QList<QSize> sizes = pictures_.Sizes();
    const auto covering = std::find_if(
        sizes.begin(), sizes.end(), [&size](const QSize& s) { return s.width() >= size.width(); });
    const QSize picture = covering == sizes.end() ? pictures_.LargestSize() : *covering;
    return picture.width() <= size.width() && picture.height() <= size.height()
               ? picture
               : picture.scaled(size, Qt::KeepAspectRatio);
}

QList<QSize> PictureIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return pictures_.Sizes();
}

QIconEngine* PictureIconEngine::clone() const { return new PictureIconEngine(*this); }

QString PictureIconEngine::key() const { return QStringLiteral("fendu-pictures"); }

bool PictureIconEngine::isNull() { return pictures_.empty(); }

}  // namespace fendu::ui
