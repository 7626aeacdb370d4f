// The two notices as real message boxes on an X server with a window manager, where the window
// manager, not Qt, decides which window is active when a box closes (offscreen, Qt gives the
// focus back by itself). Keys go through the X server (xdotool), to whatever window has the X
// focus: the notice must take the key that dismisses it, and afterwards the window and the box
// that had the focus must have it again, so that the user types on where they left off.
//
// Runs under tests/ui/under_window_manager.sh, which starts the X server and the window manager.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "window_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Presses or types through the X server, into the window with the X focus.
bool XKeys(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(u"xdotool"_s, arguments);
    return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

// Waits for the notice to open and to become the active window, notes its text and dismisses it
// with the Return key. A notice that never becomes active is closed after 10 s and noted, so
// that the test fails instead of hanging.
class KeyboardDismisser : public QObject {
public:
    KeyboardDismisser() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (box != pressed_for_) waited_ = 0;
            if (QApplication::activeWindow() != box) {
                if (++waited_ * timer_.interval() > 10000) {
                    never_active = true;
                    box->reject();
                }
                return;
            }
            if (box == pressed_for_) return;  // the key is on its way
            pressed_for_ = box;
            ++count;
            text = box->text();
            if (!XKeys({u"key"_s, u"Return"_s})) key_failed = true;
        });
        timer_.start();
    }

    int count = 0;
    QString text;
    bool never_active = false;
    bool key_failed = false;

private:
    QTimer timer_;
    QMessageBox* pressed_for_ = nullptr;
    int waited_ = 0;
};

// The window that has the X server's keyboard focus; 0 for none.
WId XFocus() {
    QProcess xdotool;
    xdotool.start(u"xdotool"_s, {u"getwindowfocus"_s});
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0) return 0;
    return xdotool.readAllStandardOutput().trimmed().toULongLong();
}

// The window and the box have the focus again, as the X server sees it and as Qt sees it. Right
// after a notice closes, Qt may take the window for active while the X server has given the
// focus to no window yet, until the window manager hands it on.
bool FocusBackIn(ShownWindow& w, const QString& box) {
    return QTest::qWaitFor([&] {
        return QApplication::activeModalWidget() == nullptr && w.form().isActiveWindow() &&
               QApplication::focusWidget() == w.Box(box) && XFocus() == w.form().winId();
    });
}

}  // namespace

class RealNoticesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), u"xcb"_s); }
    void outOfRangeGivesTheFocusBack();
    void chooseTypeGivesTheFocusBack();
};

void RealNoticesTest::outOfRangeGivesTheFocusBack() {
    ShownWindow w(/*real_message_boxes=*/true);
    QVERIFY(w.form().isActiveWindow());
    KeyboardDismisser dismisser;
    QVERIFY(w.ChooseType(u"K"_s));
    QVERIFY(w.Type(u"Text1"_s, u"140"_s));
    w.KeysIntoFocus(u"0"_s);  // 1400: beyond K's range
    QVERIFY(!dismisser.never_active);
    QVERIFY(!dismisser.key_failed);
    QCOMPARE(dismisser.count, 1);
    QCOMPARE(dismisser.text, kOutOfRange);
    QCOMPARE(w.TextOf(u"Text1"_s), QString());

    QVERIFY(FocusBackIn(w, u"Text1"_s));
    // Keys through the X server land in the emptied box.
    QVERIFY(XKeys({u"key"_s, u"--delay"_s, u"20"_s, u"1"_s, u"0"_s, u"0"_s}));
    QTRY_COMPARE(w.TextOf(u"Text1"_s), u"100"_s);
    QCOMPARE(w.TextOf(u"Text2"_s), u"4.095"_s);
    QCOMPARE(dismisser.count, 1);
}

void RealNoticesTest::chooseTypeGivesTheFocusBack() {
    ShownWindow w(/*real_message_boxes=*/true);
    QVERIFY(w.form().isActiveWindow());
    KeyboardDismisser dismisser;
    QVERIFY(w.Focus(u"Text2"_s));
    QTest::keyClick(w.form().focusWidget(), Qt::Key_End);
    w.KeysIntoFocus(u"5"_s);  // no thermocouple type chosen yet
    QVERIFY(!dismisser.never_active);
    QVERIFY(!dismisser.key_failed);
    QCOMPARE(dismisser.count, 1);
    QCOMPARE(dismisser.text, kChooseType);

    QVERIFY(FocusBackIn(w, u"Text2"_s));
    // A key through the X server reaches the box: the cursor moves, the text stays.
    QVERIFY(XKeys({u"key"_s, u"Home"_s}));
    QTRY_COMPARE(w.Box(u"Text2"_s)->cursorPosition(), 0);
    QCOMPARE(dismisser.count, 1);
}

QTEST_MAIN(RealNoticesTest)
#include "real_notices_test.moc"
