// The real message box of the two notices, closed by a timer as a user would close it, and the
// link label handing the maker's address to the desktop.
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "window_fixture.h"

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

}  // namespace

class NoticesTest : public QObject {
    Q_OBJECT

private slots:
    void outOfRangeBox();
    void chooseTypeBox();
    void linkOpensAddress();
};

void NoticesTest::outOfRangeBox() {
    ShownWindow w(/*real_message_boxes=*/true);
    SeenBox seen;
    BoxCloser closer(seen, [&] { return w.TextOf("Text1"); });
    QVERIFY(w.ChooseType(QStringLiteral("K")));
    QVERIFY(w.Type("Text1", QStringLiteral("140")));
    QCOMPARE(seen.count, 0);
    w.KeysIntoFocus(QStringLiteral("0"));
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.title, QStringLiteral("提示"));
    QCOMPARE(seen.text, QStringLiteral("超出使用范围！"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
    QVERIFY(seen.modal);
    QCOMPARE(seen.text1_while_open, QString());
    QCOMPARE(w.TextOf("Text1"), QString());
    QCOMPARE(w.TextOf("Text2"), QStringLiteral("5.733"));

    // The focus is back in Text1: the user types on where they left off.
    QTRY_COMPARE(w.form().focusWidget(), w.Box("Text1"));
    w.KeysIntoFocus(QStringLiteral("100"));
    QCOMPARE(w.TextOf("Text1"), QStringLiteral("100"));
    QCOMPARE(w.TextOf("Text2"), QStringLiteral("4.095"));
    QCOMPARE(seen.count, 1);
}

void NoticesTest::chooseTypeBox() {
    ShownWindow w(/*real_message_boxes=*/true);
    SeenBox seen;
    BoxCloser closer(seen, [&] { return w.TextOf("Text2"); });
    QVERIFY(w.Focus("Text2"));
    QTest::keyClick(w.form().focusWidget(), Qt::Key_End);
    w.KeysIntoFocus(QStringLiteral("5"));
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.title, QStringLiteral("提示"));
    QCOMPARE(seen.text, QStringLiteral("请选择热电偶类型！"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.text1_while_open, QStringLiteral("0.0005"));
    QTRY_COMPARE(w.form().focusWidget(), w.Box("Text2"));
    QCOMPARE(w.TextOf("Text1"), QStringLiteral("0"));
}

void NoticesTest::linkOpensAddress() {
    ShownWindow w;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "handle");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "handle");
    auto* link = w.Control<QLabel>("Label19");
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral(FENDU_TEST_MAKER_URL))});
    QVERIFY(w.notices().notices.empty());
}

QTEST_MAIN(NoticesTest)
#include "notices_test.moc"
