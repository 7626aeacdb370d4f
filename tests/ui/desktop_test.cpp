// The window as a desktop citizen: what a screen reader announces, the link reached and pressed
// without a mouse, Qt's own texts in Chinese, and its own light colours under a dark scheme, in
// its pop-ups too.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "announcer.h"
#include "form1_layout.h"
#include "window_fixture.h"

using namespace Qt::StringLiterals;

namespace {

bool HasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// The palette a dark colour scheme gives the application: light text on dark grey.
QPalette DarkPalette() {
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(group, QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(group, QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(group, QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        dark.setColor(group, QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        dark.setColor(group, QPalette::Mid, QColor(0x25, 0x25, 0x25));
    }
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7F, 0x7F, 0x7F));
    return dark;
}

// Catches the addresses handed to the desktop while it lives.
class CaughtUrls {
public:
    CaughtUrls() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher_, "handle");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher_, "handle");
    }
    ~CaughtUrls() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    CaughtUrls(const CaughtUrls&) = delete;
    CaughtUrls& operator=(const CaughtUrls&) = delete;

    const QList<QUrl>& urls() const { return catcher_.urls; }

private:
    UrlCatcher catcher_;
};

const QList<QUrl> kMakerUrl{QUrl(QStringLiteral(FENDU_TEST_MAKER_URL))};

// The notice box as it opens: a key typed into Text1 before a type is chosen brings the
// choose-type notice, which is grabbed and then closed with its button.
QImage GrabNotice(ShownWindow& w) {
    QImage shot;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&shot] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        shot = box->grab().toImage();
        QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
    });
    closer.start();
    if (w.Focus(u"Text1"_s)) w.KeysIntoFocus(u"5"_s);
    return shot;
}

// Combo1's drop-down list as a click opens it, then closed again.
QImage GrabTypeList(ShownWindow& w) {
    auto* combo = w.Control<QComboBox>(u"Combo1"_s);
    QTest::mouseClick(combo, Qt::LeftButton);
    QWidget* list = combo->view()->window();
    if (!QTest::qWaitForWindowExposed(list)) return {};
    const QImage shot = list->grab().toImage();
    combo->hidePopup();
    return shot;
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void accessibleTexts_data();
    void accessibleTexts();
    void everyReachableControlIsNamed();
    void resultsAnnounced_data();
    void resultsAnnounced();
    void announcementDroppedWhenMovingOn();
    void outOfRangeSaidAfterTheNotice_data();
    void outOfRangeSaidAfterTheNotice();
    void linkByKeyboard_data();
    void linkByKeyboard();
    void linkByScreenReader();
    void contextMenuInChinese();
    void darkSchemeLeavesTheWindowAsDesigned();
    void darkSchemeLeavesThePopupsAsDesigned();
};

void DesktopTest::accessibleTexts_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    using enum QAccessible::Role;
    // clang-format off
    QTest::newRow("Combo1 type list")               << u"Combo1"_s   << ComboBox     << u"热电偶分度号"_s;
    QTest::newRow("Text1 thermocouple temperature") << u"Text1"_s    << EditableText << u"热电偶温度（℃）"_s;
    QTest::newRow("Text2 EMF")                      << u"Text2"_s    << EditableText << u"热电势（mV）"_s;
    QTest::newRow("Text3 RTD temperature")          << u"Text3"_s    << EditableText << u"热电阻温度（℃）"_s;
    QTest::newRow("Text4 resistance")               << u"Text4"_s    << EditableText << u"热电阻阻值（Ω）"_s;
    QTest::newRow("Option1 Pt10")                   << u"Option1"_s  << RadioButton  << u"Pt10"_s;
    QTest::newRow("Option2 Pt100")                  << u"Option2"_s  << RadioButton  << u"Pt100"_s;
    QTest::newRow("Option3 Pt1000")                 << u"Option3"_s  << RadioButton  << u"Pt1000"_s;
    QTest::newRow("Option4 Cu10")                   << u"Option4"_s  << RadioButton  << u"Cu10"_s;
    QTest::newRow("Option5 Cu50")                   << u"Option5"_s  << RadioButton  << u"Cu50"_s;
    QTest::newRow("Option6 Cu100")                  << u"Option6"_s  << RadioButton  << u"Cu100"_s;
    QTest::newRow("Option7 BA1")                    << u"Option7"_s  << RadioButton  << u"BA1"_s;
    QTest::newRow("Option8 BA2")                    << u"Option8"_s  << RadioButton  << u"BA2"_s;
    QTest::newRow("Option9 G53")                    << u"Option9"_s  << RadioButton  << u"G53"_s;
    QTest::newRow("Option10 Pt500")                 << u"Option10"_s << RadioButton  << u"Pt500"_s;
    QTest::newRow("Option11 Pt800")                 << u"Option11"_s << RadioButton  << u"Pt800"_s;
    // clang-format on
    QTest::newRow("Label19 link") << u"Label19"_s << Link
                                  << fendu::ui::DisplayedWebAddress(
                                         QStringLiteral(FENDU_TEST_MAKER_URL));
}

// Names and roles as a screen reader reads them; each control also says what it is for.
void DesktopTest::accessibleTexts() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    ShownWindow w;
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(w.Control(control));
    QVERIFY(announced);
    QCOMPARE(announced->role(), role);
    QCOMPARE(announced->text(QAccessible::Name), name);
    const QString description = announced->text(QAccessible::Description);
    QVERIFY(HasChinese(description));
    QVERIFY(description != name);
}

void DesktopTest::everyReachableControlIsNamed() {
    ShownWindow w;
    int reachable = 0;
    for (QWidget* control : WindowControls(w.form())) {
        if (!(control->focusPolicy() & Qt::TabFocus) && !control->inherits("QRadioButton")) {
            continue;
        }
        ++reachable;
        QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(announced && !announced->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName()));
    }
    QCOMPARE(reachable, 1 + 4 + 11 + 1);
}

void DesktopTest::resultsAnnounced_data() {
    QTest::addColumn<QString>("type");  // a thermocouple type to choose first, or none
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    // clang-format off
    QTest::newRow("K 100 ℃")           << u"K"_s << u"Text1"_s << u"100"_s   << u"热电势 4.095 mV"_s;
    QTest::newRow("K 4.096 mV")        << u"K"_s << u"Text2"_s << u"4.096"_s << u"热电偶温度 99.72 ℃"_s;
    QTest::newRow("K 1400 ℃ emptied")  << u"K"_s << u"Text1"_s << u"1400"_s  << u"超出使用范围，已清空"_s;
    QTest::newRow("Pt100 150 ℃")       << QString() << u"Text3"_s << u"150"_s << u"热电阻阻值 157.330 Ω"_s;
    QTest::newRow("Pt100 emptied ohms") << QString() << u"Text4"_s << QString() << u"热电阻温度 -200.000 ℃"_s;
    // clang-format on
}

// Once the typing pauses, the box typed in carries the partner's new value (or the emptying) as
// its accessible description, which a screen reader speaks for the focused control; when the
// focus moves on, the box has its own description again.
void DesktopTest::resultsAnnounced() {
    QFETCH(QString, type);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, said);
    ShownWindow w;
    if (!type.isEmpty()) QVERIFY(w.ChooseType(type));
    QLineEdit* entry = w.Box(box);
    const QString own = entry->accessibleDescription();
    QVERIFY(w.Type(box, typed));
    QTRY_COMPARE(entry->accessibleDescription(), said);
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(entry->accessibleDescription(), own);
}

// A result is not announced once the user has moved on to another control before the pause.
void DesktopTest::announcementDroppedWhenMovingOn() {
    ShownWindow w;
    QVERIFY(w.ChooseType(u"K"_s));
    const QString own = w.Box(u"Text1"_s)->accessibleDescription();
    QVERIFY(w.Type(u"Text1"_s, u"100"_s));
    QVERIFY(w.Focus(u"Text3"_s));
    QTest::qWait(3 * fendu::ui::ResultAnnouncer::kPauseMilliseconds);
    QCOMPARE(w.Box(u"Text1"_s)->accessibleDescription(), own);
    QCOMPARE(w.TextOf(u"Text2"_s), u"4.095"_s);
}

void DesktopTest::outOfRangeSaidAfterTheNotice_data() {
    QTest::addColumn<bool>("focus_moves_on");  // while the notice is open, to Text3
    QTest::newRow("focus back on the box") << false;
    QTest::newRow("focus moved on meanwhile") << true;
}

// A box that carries a result says "超出使用范围，已清空" with the real notice: the message waits
// in its description while the notice is open, is there when the focus comes back to it, and is
// gone once the focus has left it, whether the user tabs on or the focus went elsewhere while the
// notice was open: the next Tab back to the box reads its own description.
void DesktopTest::outOfRangeSaidAfterTheNotice() {
    QFETCH(bool, focus_moves_on);
    ShownWindow w(/*real_message_boxes=*/true);
    QVERIFY(w.ChooseType(u"K"_s));
    QLineEdit* text1 = w.Box(u"Text1"_s);
    const QString own = text1->accessibleDescription();
    QVERIFY(w.Type(u"Text1"_s, u"140"_s));
    QTRY_COMPARE(text1->accessibleDescription(), u"热电势 5.733 mV"_s);

    QString while_open;
    QTimer closer;
    closer.setInterval(10);
    QElapsedTimer open_for;
    connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (!open_for.isValid()) open_for.start();
        // Open past the typing's pause, as long as a user reads the notice: until the message
        // has come, or for 10 s when it does not.
        if (open_for.elapsed() < fendu::ui::ResultAnnouncer::kPauseMilliseconds ||
            (text1->accessibleDescription() != u"超出使用范围，已清空"_s &&
             open_for.elapsed() < 10000)) {
            return;
        }
        while_open = text1->accessibleDescription();
        if (focus_moves_on) w.Box(u"Text3"_s)->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
    });
    closer.start();
    w.KeysIntoFocus(u"0"_s);  // 1400: beyond K's range
    closer.stop();
    QCOMPARE(while_open, u"超出使用范围，已清空"_s);
    QCOMPARE(w.TextOf(u"Text1"_s), QString());
    if (!focus_moves_on) {
        QTRY_COMPARE(QApplication::focusWidget(), text1);
        QCOMPARE(text1->accessibleDescription(), u"超出使用范围，已清空"_s);
        QTest::keyClick(text1, Qt::Key_Tab);
    }
    QTRY_COMPARE(QApplication::focusWidget(), w.Box(focus_moves_on ? u"Text3"_s : u"Text2"_s));
    QTRY_COMPARE(text1->accessibleDescription(), own);
    QTest::qWait(3 * fendu::ui::ResultAnnouncer::kPauseMilliseconds);
    QCOMPARE(text1->accessibleDescription(), own);
}

void DesktopTest::linkByKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int{Qt::Key_Return};
    QTest::newRow("Space") << int{Qt::Key_Space};
}

// The link is the last stop of the tab order, after the radio group and before the type list
// again; Enter or Space on it opens the address.
void DesktopTest::linkByKeyboard() {
    QFETCH(int, key);
    ShownWindow w;
    CaughtUrls caught;
    QVERIFY(w.Focus(u"Option2"_s));
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.form().focusWidget(), w.Control(u"Label19"_s));
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.form().focusWidget(), w.Control(u"Combo1"_s));
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(w.form().focusWidget(), w.Control(u"Label19"_s));
    QVERIFY(QAccessible::queryAccessibleInterface(w.Control(u"Label19"_s))->state().focused);
    QVERIFY(caught.urls().isEmpty());
    QTest::keyClick(w.form().focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(caught.urls(), kMakerUrl);
    QVERIFY(w.notices().notices.empty());
}

void DesktopTest::linkByScreenReader() {
    ShownWindow w;
    CaughtUrls caught;
    QAccessibleActionInterface* actions =
        QAccessible::queryAccessibleInterface(w.Control(u"Label19"_s))->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(caught.urls(), kMakerUrl);
}

// A right click into a box shows Qt's own menu, in Chinese whatever the locale.
void DesktopTest::contextMenuInChinese() {
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(QFile::exists(translations + QStringLiteral("/qtbase_zh_CN.qm")),
             "Qt's Chinese translation is missing: install qt6-translations-l10n");
    ShownWindow w;
    QVERIFY(w.Focus(u"Text1"_s));
    QLineEdit* box = w.Box(u"Text1"_s);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            box->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(box, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const auto close = qScopeGuard([menu] { menu->close(); });
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) entries << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    QVERIFY2(entries.size() >= 7, qPrintable(entries.join(QLatin1Char(' '))));
    for (const QString& entry : entries) QVERIFY2(HasChinese(entry), qPrintable(entry));
    QVERIFY(entries.contains(QStringLiteral("复制(&C)")));
    QVERIFY(entries.contains(QStringLiteral("粘贴(&P)")));
}

// Under a dark application palette, set before the window opens or while it is open, the window
// shows exactly what it shows under the light one.
void DesktopTest::darkSchemeLeavesTheWindowAsDesigned() {
    QImage light;
    {
        ShownWindow w;
        light = w.form().grab().toImage();
    }
    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&original] { QApplication::setPalette(original); });

    QApplication::setPalette(DarkPalette());
    {
        ShownWindow w;
        QCOMPARE(w.form().grab().toImage(), light);
    }
    QApplication::setPalette(original);
    {
        ShownWindow w;
        QApplication::setPalette(DarkPalette());
        QApplication::processEvents();
        QCOMPARE(w.form().grab().toImage(), light);
    }
    // The dark palette does reach widgets that take the application's colours.
    QCOMPARE(QWidget().palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
}

// The notice box and the drop-down list take the window's colours, not the desktop's: under a dark
// application palette, set before the window opens or while it is open (after the list was shown
// once), they show exactly what they show under the light one.
void DesktopTest::darkSchemeLeavesThePopupsAsDesigned() {
    QImage notice;
    QImage list;
    {
        ShownWindow w(/*real_message_boxes=*/true);
        notice = GrabNotice(w);
        list = GrabTypeList(w);
    }
    QVERIFY(!notice.isNull());
    QVERIFY(!list.isNull());
    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&original] { QApplication::setPalette(original); });

    QApplication::setPalette(DarkPalette());
    {
        ShownWindow w(/*real_message_boxes=*/true);
        QCOMPARE(GrabNotice(w), notice);
        QCOMPARE(GrabTypeList(w), list);
    }
    QApplication::setPalette(original);
    {
        ShownWindow w(/*real_message_boxes=*/true);
        QCOMPARE(GrabTypeList(w), list);
        QApplication::setPalette(DarkPalette());
        QApplication::processEvents();
        QCOMPARE(GrabTypeList(w), list);
        QCOMPARE(GrabNotice(w), notice);
    }
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
