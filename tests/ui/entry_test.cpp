// The window's entry box: long pastes and input-method commits end as in a plain QLineEdit, cut
// before they are inserted; the undo history is bounded and always takes back the last edit.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include "entry_box.h"

using fendu::ui::EntryBox;

namespace {

constexpr int kMaxLength = 1000;

// An entry box beside a plain QLineEdit of the same maximum length, shown and active.
struct Boxes {
    QWidget window;
    EntryBox* entry = new EntryBox(&window);
    QLineEdit* plain = new QLineEdit(&window);

    Boxes() {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(entry);
        layout->addWidget(plain);
        entry->setMaxLength(kMaxLength);
        plain->setMaxLength(kMaxLength);
        window.show();
        if (!QTest::qWaitForWindowActive(&window)) qWarning("the window did not become active");
    }
};

void Focus(QLineEdit* box) {
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

// The Paste entry of the box's context menu, chosen.
void MenuPaste(QLineEdit* box) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Whatever the language of its text; a plain box's menu named as the entry box names its own.
    fendu::ui::NameStandardActions(*menu);
    const QList<QAction*> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
        return a->objectName() == QLatin1String(EntryBox::kPasteAction);
    });
    QVERIFY(paste != actions.end());
    (*paste)->trigger();
    menu->close();
}

void Commit(QLineEdit* box, const QString& text, int replacement_start, int replacement_length) {
    QInputMethodEvent commit;
    commit.setCommitString(text, replacement_start, replacement_length);
    QApplication::sendEvent(box, &commit);
}

void TypeKeys(QLineEdit* box, char key, int count) {
    for (int i = 0; i < count; ++i) QTest::keyClick(box, key);
}

}  // namespace

class EntryTest : public QObject {
    Q_OBJECT

private slots:
    void longInsertion_data();
    void longInsertion();
    void undoReachesBackAHundredEdits();
    void aLongPasteStaysUndoable();
    void historyStartsAfreshLeavingTextAndSelection();
};

void EntryTest::longInsertion_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selection_start");  // -1: none, the cursor at cursor
    QTest::addColumn<int>("selection_length");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("replacement_start");
    QTest::addColumn<int>("replacement_length");

    const QString digits = QStringLiteral("1234567890").repeated(250);
    const QString full = QString(kMaxLength, QLatin1Char('7'));
    const QString text = QStringLiteral("12345");
    // clang-format off
    QTest::newRow("Ctrl+V over the whole text")      << "Ctrl+V" << text << 0 << 5 << 5 << digits << 0 << 0;
    QTest::newRow("Ctrl+V at the cursor")            << "Ctrl+V" << text << -1 << 0 << 2 << digits << 0 << 0;
    QTest::newRow("Ctrl+V over part of the text")    << "Ctrl+V" << text << 1 << 2 << 3 << digits << 0 << 0;
    QTest::newRow("Ctrl+V into a full box")          << "Ctrl+V" << full << -1 << 0 << 500 << digits << 0 << 0;
    QTest::newRow("Ctrl+V that fits")                << "Ctrl+V" << text << -1 << 0 << 5 << QStringLiteral("678") << 0 << 0;
    QTest::newRow("Shift+Insert at the cursor")      << "Shift+Insert" << text << -1 << 0 << 0 << digits << 0 << 0;
    QTest::newRow("menu Paste over part of the text") << "menu" << text << 2 << 3 << 2 << digits << 0 << 0;
    QTest::newRow("commit at the cursor")            << "commit" << text << -1 << 0 << 4 << digits << 0 << 0;
    QTest::newRow("commit over the selection")       << "commit" << text << 0 << 3 << 3 << digits << 0 << 0;
    QTest::newRow("commit replacing two before")     << "commit" << text << -1 << 0 << 5 << digits << -2 << 2;
    QTest::newRow("commit, replacement past the end") << "commit" << text << -1 << 0 << 4 << digits << 0 << 3;
    QTest::newRow("commit into a full box")          << "commit" << full << -1 << 0 << 10 << digits << 0 << 0;
    // clang-format on
}

// The same operation on both boxes ends in the same text, cursor and change events; the entry box
// is never handed more than it holds, so it rejects no input; Ctrl+Z takes the insertion back.
void EntryTest::longInsertion() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(int, selection_start);
    QFETCH(int, selection_length);
    QFETCH(int, cursor);
    QFETCH(QString, inserted);
    QFETCH(int, replacement_start);
    QFETCH(int, replacement_length);
    Boxes boxes;
    QGuiApplication::clipboard()->setText(inserted);
    QSignalSpy rejected(boxes.entry, &QLineEdit::inputRejected);
    QList<int> changes;
    for (QLineEdit* box : {static_cast<QLineEdit*>(boxes.entry), boxes.plain}) {
        Focus(box);
        box->setText(text);
        if (selection_start >= 0) {
            box->setSelection(selection_start, selection_length);
        } else {
            box->setCursorPosition(cursor);
        }
        QSignalSpy changed(box, &QLineEdit::textChanged);
        if (how == QLatin1String("Ctrl+V")) {
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("Shift+Insert")) {
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == QLatin1String("menu")) {
            MenuPaste(box);
        } else {
            Commit(box, inserted, replacement_start, replacement_length);
        }
        changes << static_cast<int>(changed.count());
    }
    QCOMPARE(boxes.entry->text(), boxes.plain->text());
    QCOMPARE(boxes.entry->cursorPosition(), boxes.plain->cursorPosition());
    QCOMPARE(changes.front(), changes.back());
    QCOMPARE(rejected.count(), 0);
    QTest::keyClick(boxes.entry, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(boxes.entry->text(), text);
}

// A hundred edits, then fifty more: Ctrl+Z takes back the fifty, and no further.
void EntryTest::undoReachesBackAHundredEdits() {
    Boxes boxes;
    Focus(boxes.entry);
    TypeKeys(boxes.entry, 'a', 50);
    QTest::keyClick(boxes.entry, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(boxes.entry->text(), QString());  // fifty typed in a row are one undo step

    Boxes more;
    EntryBox& box = *more.entry;
    Focus(&box);
    TypeKeys(&box, 'a', EntryBox::kUndoEdits + 50);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QString(EntryBox::kUndoEdits, QLatin1Char('a')));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QString(EntryBox::kUndoEdits, QLatin1Char('a')));
}

// A paste that fills the box can be taken back, also after moving about; once pastes have filled
// the box with more than kUndoCharacters, the next edit starts the history afresh, so Ctrl+Z takes
// back that edit only.
void EntryTest::aLongPasteStaysUndoable() {
    const QString digits = QStringLiteral("1234567890").repeated(4000);
    const QString letters = QStringLiteral("abcdefghij").repeated(4000);
    for (const bool past_the_bound : {false, true}) {
        Boxes boxes;
        EntryBox& box = *boxes.entry;
        box.setMaxLength(32767);
        Focus(&box);
        box.setText(QStringLiteral("100"));
        const auto paste_over = [&box](const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(box.text(), text.left(32767));
        };
        if (!past_the_bound) {
            paste_over(digits);
            QTest::keyClick(&box, Qt::Key_Left);
            QTest::keyClick(&box, Qt::Key_End);
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(box.text(), QStringLiteral("100"));
            continue;
        }
        paste_over(digits);
        paste_over(letters);
        paste_over(digits);  // 163,838 characters removed and inserted in all
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), digits.left(32766));
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.text(), digits.left(32767));
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.text(), digits.left(32767));
    }
}

// The history starts afresh before the edit that follows a hundred: the text, the cursor and the
// selection stay, so the key replaces the selection, with one change event.
void EntryTest::historyStartsAfreshLeavingTextAndSelection() {
    Boxes boxes;
    EntryBox& box = *boxes.entry;
    Focus(&box);
    TypeKeys(&box, '5', EntryBox::kUndoEdits);
    box.setSelection(60, -20);  // 40 .. 60, the cursor at 40
    QSignalSpy changed(&box, &QLineEdit::textChanged);
    QTest::keyClick(&box, 'x');
    const QString forty(40, QLatin1Char('5'));
    QCOMPARE(box.text(), forty + QLatin1Char('x') + forty);
    QCOMPARE(box.cursorPosition(), 41);
    QCOMPARE(changed.count(), 1);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QString(EntryBox::kUndoEdits, QLatin1Char('5')));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QString(EntryBox::kUndoEdits, QLatin1Char('5')));
}

QTEST_MAIN(EntryTest)
#include "entry_test.moc"
