// The window as it opens: its frame, its controls and their looks, the start-up state of both
// panels and the keyboard order.
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "form1_layout.h"
#include "window_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// The family under which the font database lists the font known by `name`, or the empty text when
// it has no such font. fontconfig names a family in the user's language where the font carries
// such a name: WenQuanYi Zen Hei is listed, and resolved, as 文泉驿正黑 under zh_CN.UTF-8.
QString DatabaseFamily(const QString& name) {
    if (!QFontDatabase::hasFamily(name)) return {};
    return QFontInfo(QFont(name)).family();
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void windowFrame();
    void everyControlByName();
    void geometry_data();
    void geometry();
    void fonts_data();
    void fonts();
    void colours();
    void linkLabelLooks();
    void displayedWebAddress_data();
    void displayedWebAddress();
    void logoIsDrawn();
    void looksAsTheScreenshot();
    void startupState();
    void tabOrder();
};

void StartupTest::windowFrame() {
    ShownWindow w;
    Form1& form = w.form();
    QCOMPARE(form.windowTitle(), u"热电偶、热电阻分度表"_s);
    QCOMPARE(form.size(), QSize(568, 325));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QIcon icon = form.windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
    // A size the icon has, one between two of them (the larger scaled down), one above them all.
    QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
    QCOMPARE(icon.pixmap(QSize(20, 20)).size(), QSize(20, 20));
    QCOMPARE(icon.actualSize(QSize(20, 20)), QSize(20, 20));
    QCOMPARE(icon.pixmap(QSize(512, 512)).size(), QSize(256, 256));
}

void StartupTest::everyControlByName() {
    ShownWindow w;
    QStringList names = {u"Combo1"_s, u"Image1"_s, u"Line19(0)"_s, u"Line19(1)"_s};
    for (int i = 1; i <= 4; ++i) names << u"Text%1"_s.arg(i);
    for (int i = 1; i <= 11; ++i) names << u"Option%1"_s.arg(i);
    for (int i = 1; i <= 21; ++i) {
        if (i != 8) names << u"Label%1"_s.arg(i);
    }
    for (int i = 0; i <= 3; ++i) names << u"Label8(%1)"_s.arg(i);
    for (int i = 1; i <= 23; ++i) {
        if (i != 19) names << u"Line%1"_s.arg(i);
    }
    QCOMPARE(names.size(), 41 + 24);
    for (const QString& name : names) {
        const QList<QWidget*> found = w.form().findChildren<QWidget*>(name);
        QVERIFY2(found.size() == 1, qPrintable(name));
        QVERIFY2(found.front()->isVisible() || name.startsWith(u"Label8"_s), qPrintable(name));
    }
}

// Positions in pixels at 15 twips each, worked out by hand from the design's twips.
void StartupTest::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // clang-format off
    QTest::newRow("Combo1 600,1680 2655x360")       << u"Combo1"_s << QRect(40, 112, 177, 24);
    QTest::newRow("Text1 1200,3360 1815x495")       << u"Text1"_s  << QRect(80, 224, 121, 33);
    QTest::newRow("Text4 4800,4080 3015x495")       << u"Text4"_s  << QRect(320, 272, 201, 33);
    QTest::newRow("Image1 6360,240 1890x1020")      << u"Image1"_s << QRect(424, 16, 126, 68);
    QTest::newRow("Label6 1800,2445 1695x255")      << u"Label6"_s << QRect(120, 163, 113, 17);
    QTest::newRow("Line4 left frame x 120 width 3") << u"Line4"_s  << QRect(7, 103, 3, 219);
    QTest::newRow("Line1 top frame y 1560 width 3") << u"Line1"_s  << QRect(87, 103, 155, 3);
    QTest::newRow("Line22 grid y 2760 width 2")     << u"Line22"_s << QRect(251, 183, 306, 2);
    // clang-format on
}

void StartupTest::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    ShownWindow w;
    QCOMPARE(w.Control(name)->geometry(), rect);
}

// The designed family is not installed here; each font asks for the installed substitute
// alone, by its English name in every locale, so Qt need not search for fallbacks.
void StartupTest::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    // clang-format off
    QTest::newRow("Text1 SimSun 24")            << u"Text1"_s   << u"AR PL UMing CN"_s    << 32 << false;
    QTest::newRow("Combo1 SimSun 12")           << u"Combo1"_s  << u"AR PL UMing CN"_s    << 16 << false;
    QTest::newRow("Label15 NSimSun 26.25 bold") << u"Label15"_s << u"AR PL UMing CN"_s    << 35 << true;
    QTest::newRow("Label20 YouYuan 18 bold")    << u"Label20"_s << u"WenQuanYi Zen Hei"_s << 24 << true;
    QTest::newRow("Label4 YouYuan 10.5")        << u"Label4"_s  << u"WenQuanYi Zen Hei"_s << 14 << false;
    QTest::newRow("Option1 Vrinda 14.25")       << u"Option1"_s << u"DejaVu Sans"_s       << 19 << false;
    QTest::newRow("Label18 Verdana 21.75")      << u"Label18"_s << u"DejaVu Sans"_s       << 29 << false;
    // clang-format on
}

void StartupTest::fonts() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    ShownWindow w;
    const QFont font = w.Control(name)->font();
    QCOMPARE(font.families(), QStringList{shown});
    const QFontInfo info(font);
    QVERIFY2(!DatabaseFamily(shown).isEmpty(), qPrintable(shown + u" is missing"_s));
    QCOMPARE(info.family(), DatabaseFamily(shown));
    QCOMPARE(info.pixelSize(), pixels);
    QCOMPARE(info.bold(), bold);
}

void StartupTest::colours() {
    ShownWindow w;
    const QPalette window = w.form().palette();
    QCOMPARE(w.Box(u"Text1"_s)->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
    QCOMPARE(w.Box(u"Text1"_s)->palette().color(QPalette::Text), QColor(0xFF, 0x80, 0x00));
    QCOMPARE(w.Box(u"Text2"_s)->palette().color(QPalette::Text), window.color(QPalette::Highlight));
    QCOMPARE(w.Control(u"Combo1"_s)->palette().color(QPalette::Button), QColor(0xFF, 0xC0, 0xC0));
    auto* label1 = w.Control<QLabel>(u"Label1"_s);
    QVERIFY(label1->autoFillBackground());
    QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(label1->palette().color(QPalette::Window),
             window.color(QPalette::Disabled, QPalette::WindowText));
    QVERIFY(!w.Control<QLabel>(u"Label20"_s)->autoFillBackground());
    QCOMPARE(w.Control<QLabel>(u"Label8(1)"_s)->palette().color(QPalette::WindowText),
             QColor(0xFF, 0x80, 0x80));

    // What the screen shows: a grid line in #00C0C0, a frame line in the palette's colour.
    const QImage shot = w.form().grab().toImage();
    QCOMPARE(shot.pixel(300, 183), qRgb(0x00, 0xC0, 0xC0));
    QCOMPARE(shot.pixel(8, 200), window.color(QPalette::Mid).rgb());
}

void StartupTest::linkLabelLooks() {
    ShownWindow w;
    auto* link = w.Control<QLabel>(u"Label19"_s);
    QCOMPARE(link->text(), fendu::ui::DisplayedWebAddress(QStringLiteral(FENDU_TEST_MAKER_URL)));
    QVERIFY(link->font().underline());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
    QVERIFY(link->width() >= link->fontMetrics().horizontalAdvance(link->text()));
    QVERIFY(!w.Control<QLabel>(u"Label21"_s)->text().isEmpty());
    QVERIFY(!w.Control<QLabel>(u"Label17"_s)->text().isEmpty());
}

// The address the link label shows, for the forms a maker's address can take.
void StartupTest::displayedWebAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("https")                 << u"https://fendu.example"_s       << u"fendu.example"_s;
    QTest::newRow("http, trailing slash")  << u"http://fendu.example/"_s       << u"fendu.example"_s;
    QTest::newRow("path keeps its slashes") << u"https://fendu.example/zh/"_s  << u"fendu.example/zh/"_s;
    QTest::newRow("path without slash")    << u"https://fendu.example/zh"_s    << u"fendu.example/zh"_s;
    // clang-format on
}

void StartupTest::displayedWebAddress() {
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QCOMPARE(fendu::ui::DisplayedWebAddress(address), shown);
}

void StartupTest::logoIsDrawn() {
    ShownWindow w;
    const QImage logo = w.Control(u"Image1"_s)->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < logo.height(); y += 2) {
        for (int x = 0; x < logo.width(); x += 2) colours.insert(logo.pixel(x, y));
    }
    QVERIFY2(colours.size() > 10, "Image1 shows no picture");
}

// Offscreen, the window paints exactly the pixels of the screenshot in docs/, which an X server
// showed (scripts/screenshot.sh) after the same entries: type K chosen with the arrow keys, 100 ℃
// typed into Text1 and 150 ℃ into Text3, and the focus back in Combo1. On a difference the grab is
// saved in the working directory.
void StartupTest::looksAsTheScreenshot() {
    const QImage expected =
        QImage(QString::fromUtf8(FENDU_TEST_SCREENSHOT)).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), FENDU_TEST_SCREENSHOT);
    ShownWindow w;
    for (int i = 0; i < 4; ++i) QTest::keyClick(w.Control(u"Combo1"_s), Qt::Key_Down);
    QCOMPARE(w.Control<QComboBox>(u"Combo1"_s)->currentText(), u"K"_s);
    QVERIFY(w.Type(u"Text1"_s, u"100"_s));
    QVERIFY(w.Type(u"Text3"_s, u"150"_s));
    QVERIFY(w.Focus(u"Combo1"_s));
    QCOMPARE(w.TextOf(u"Text2"_s), u"4.095"_s);
    QCOMPARE(w.TextOf(u"Text4"_s), u"157.330"_s);
    const QImage shot = w.form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), expected.size());
    int differing = 0;
    QRect where;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == expected.pixel(x, y)) continue;
            ++differing;
            where |= QRect(x, y, 1, 1);
        }
    }
    if (differing > 0) {
        const QString saved = QDir::current().absoluteFilePath(u"window-offscreen.png"_s);
        shot.save(saved);
        QFAIL(qPrintable(
            u"%1 pixels differ from the screenshot, within %2,%3 %4x%5; the grab is in %6"_s
                .arg(differing)
                .arg(where.x())
                .arg(where.y())
                .arg(where.width())
                .arg(where.height())
                .arg(saved)));
    }
}

void StartupTest::startupState() {
    ShownWindow w;
    auto* combo = w.Control<QComboBox>(u"Combo1"_s);
    QCOMPARE(combo->count(), 8);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    QCOMPARE(items.join(QString()), u"SRBKNEJT"_s);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(w.form().focusWidget(), combo);

    QCOMPARE(w.Control<QLabel>(u"Label18"_s)->text(), u"K"_s);
    QCOMPARE(w.Control<QLabel>(u"Label4"_s)->text(), u"镍铬-镍硅"_s);
    QCOMPARE(w.Control<QLabel>(u"Label5"_s)->text(), u"旧称：EU-2"_s);
    QCOMPARE(w.Control<QLabel>(u"Label6"_s)->text(), u"-150  1372℃"_s);
    QCOMPARE(w.Control<QLabel>(u"Label7"_s)->text(), u"-4.917  54.873mV"_s);
    QVERIFY(w.Control(u"Label8(0)"_s)->isHidden());
    QVERIFY(!w.Control(u"Label8(1)"_s)->isHidden());
    QVERIFY(!w.Control(u"Label8(2)"_s)->isHidden());
    QVERIFY(w.Control(u"Label8(3)"_s)->isHidden());

    QCOMPARE(w.TextOf(u"Text1"_s), u"0"_s);
    QCOMPARE(w.TextOf(u"Text2"_s), u"0.000"_s);
    QCOMPARE(w.TextOf(u"Text3"_s), u"0"_s);
    QCOMPARE(w.TextOf(u"Text4"_s), u"100.000"_s);
    for (int i = 1; i <= 11; ++i) {
        const QString name = u"Option%1"_s.arg(i);
        QCOMPARE(w.form().findChild<QRadioButton*>(name)->isChecked(), i == 2);
    }
    QVERIFY(w.notices().notices.empty());
    QCOMPARE(w.form().resultText(), QString());
    QCOMPARE(w.nesting().depth(), 0);
}

void StartupTest::tabOrder() {
    ShownWindow w;
    QStringList visited{w.form().focusWidget()->objectName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(w.form().focusWidget(), Qt::Key_Tab);
        visited << w.form().focusWidget()->objectName();
    }
    QCOMPARE(visited.join(QLatin1Char(' ')), u"Combo1 Text1 Text2 Text3 Text4 Option2"_s);
    QVERIFY(w.notices().notices.empty());
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
