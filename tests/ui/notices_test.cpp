// The real message box of the two notices, closed by a timer as a user would close it, whether the
// window activates itself once it has closed, and the link label handing the maker's address to
// the desktop.
#include <qpa/qwindowsysteminterface.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "window_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// What the box showed, and what the window showed while it was open.
struct SeenBox {
    int count = 0;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Information;
    int buttons = 0;
    QString button_text;
    bool modal = false;
    QString text1_while_open;
};

// Waits for each modal box to open, notes what it shows and clicks its button.
class BoxCloser : public QObject {
public:
    BoxCloser(SeenBox& seen, std::function<QString()> window_state)
        : seen_(seen), window_state_(std::move(window_state)) {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            ++seen_.count;
            seen_.title = box->windowTitle();
            seen_.text = box->text();
            seen_.icon = box->icon();
            seen_.buttons = static_cast<int>(box->buttons().size());
            seen_.button_text = box->buttons().value(0)->text();
            seen_.modal = box->isModal();
            seen_.text1_while_open = window_state_();
            QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
        });
        timer_.start();
    }

private:
    SeenBox& seen_;
    std::function<QString()> window_state_;
    QTimer timer_;
};

// Notices to a notice made once the window is.
class ForwardedNotices final : public Notices {
public:
    void show(const QString& message) override { to->show(message); }
    Notices* to = nullptr;
};

bool window_manager_answer = false;

}  // namespace

class NoticesTest : public QObject {
    Q_OBJECT

private slots:
    void outOfRangeBox();
    void chooseTypeBox();
    void linkOpensAddress();
    void activatesAfterNotice();
    void windowActivatesItselfOnlyWithoutWindowManager_data();
    void windowActivatesItselfOnlyWithoutWindowManager();
};

void NoticesTest::outOfRangeBox() {
    ShownWindow w(/*real_message_boxes=*/true);
    SeenBox seen;
    BoxCloser closer(seen, [&] { return w.TextOf(u"Text1"_s); });
    QVERIFY(w.ChooseType(u"K"_s));
    QVERIFY(w.Type(u"Text1"_s, u"140"_s));
    QCOMPARE(seen.count, 0);
    w.KeysIntoFocus(u"0"_s);
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.title, u"提示"_s);
    QCOMPARE(seen.text, u"超出使用范围！"_s);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
    QVERIFY(seen.modal);
    QCOMPARE(seen.text1_while_open, QString());
    QCOMPARE(w.TextOf(u"Text1"_s), QString());
    QCOMPARE(w.TextOf(u"Text2"_s), u"5.733"_s);

    // The focus is back in Text1: the user types on where they left off.
    QTRY_COMPARE(w.form().focusWidget(), w.Box(u"Text1"_s));
    w.KeysIntoFocus(u"100"_s);
    QCOMPARE(w.TextOf(u"Text1"_s), u"100"_s);
    QCOMPARE(w.TextOf(u"Text2"_s), u"4.095"_s);
    QCOMPARE(seen.count, 1);
}

void NoticesTest::chooseTypeBox() {
    ShownWindow w(/*real_message_boxes=*/true);
    SeenBox seen;
    BoxCloser closer(seen, [&] { return w.TextOf(u"Text2"_s); });
    QVERIFY(w.Focus(u"Text2"_s));
    QTest::keyClick(w.form().focusWidget(), Qt::Key_End);
    w.KeysIntoFocus(u"5"_s);
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.title, u"提示"_s);
    QCOMPARE(seen.text, u"请选择热电偶类型！"_s);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.text1_while_open, u"0.0005"_s);
    QTRY_COMPARE(w.form().focusWidget(), w.Box(u"Text2"_s));
    QCOMPARE(w.TextOf(u"Text1"_s), u"0"_s);
}

void NoticesTest::linkOpensAddress() {
    ShownWindow w;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(u"https"_s, &catcher, "handle");
    QDesktopServices::setUrlHandler(u"http"_s, &catcher, "handle");
    auto* link = w.Control<QLabel>(u"Label19"_s);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2));
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QDesktopServices::unsetUrlHandler(u"http"_s);
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral(FENDU_TEST_MAKER_URL))});
    QVERIFY(w.notices().notices.empty());
}

// Under a window manager the window leaves its activation to it; without one it activates itself.
// Without a control that had the focus there is nothing to give back.
void NoticesTest::activatesAfterNotice() {
    struct Case {
        bool had_focus, window_manager, activates;
    };
    const Case cases[] = {
        {true, false, true},
        {true, true, false},
        {false, false, false},
        {false, true, false},
    };
    for (const Case& c : cases)
        QCOMPARE(fendu::ui::ActivatesAfterNotice(c.had_focus, c.window_manager), c.activates);
}

void NoticesTest::windowActivatesItselfOnlyWithoutWindowManager_data() {
    QTest::addColumn<bool>("window_manager");
    QTest::newRow("window manager") << true;
    QTest::newRow("no window manager") << false;
}

// The real notice of a shown window, with the window manager's presence answered by the test. As
// the notice closes, no window is active, as on an X server while a window manager hands the
// focus on: under a window manager the window waits for it, without one it is active again at
// once, with the focus back on the box.
void NoticesTest::windowActivatesItselfOnlyWithoutWindowManager() {
    QFETCH(bool, window_manager);
    window_manager_answer = window_manager;
    ForwardedNotices forwarded;
    Form1 form(&forwarded);
    MessageBoxNotices boxes(&form, [](const QWidget&) { return window_manager_answer; });
    forwarded.to = &boxes;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* text2 = form.findChild<QLineEdit*>(u"Text2"_s);
    text2->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), text2);

    int closed = 0;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&closed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        QWindowSystemInterface::handleWindowActivated(nullptr);
        QApplication::processEvents();
        QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
        ++closed;
    });
    closer.start();
    QTest::keyClick(text2, Qt::Key_5);  // no thermocouple type chosen: the choose-type notice
    QCOMPARE(closed, 1);
    QApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), window_manager ? nullptr : &form);
    QCOMPARE(QApplication::focusWidget(), window_manager ? nullptr : text2);
    QCOMPARE(form.focusWidget(), text2);
}

QTEST_MAIN(NoticesTest)
#include "notices_test.moc"
