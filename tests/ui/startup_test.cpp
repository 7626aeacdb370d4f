// The window as it opens: its frame, its controls and their looks, the start-up state of both
// panels and the keyboard order.
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "window_fixture.h"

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
    void logoIsDrawn();
    void startupState();
    void tabOrder();
};

void StartupTest::windowFrame() {
    ShownWindow w;
    Form1& form = w.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("热电偶、热电阻分度表"));
    QCOMPARE(form.size(), QSize(568, 325));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(16, 16)));
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(256, 256)));
}

void StartupTest::everyControlByName() {
    ShownWindow w;
    QStringList names = {QStringLiteral("Combo1"), QStringLiteral("Image1"),
                         QStringLiteral("Line19(0)"), QStringLiteral("Line19(1)")};
    for (int i = 1; i <= 4; ++i) names << QStringLiteral("Text%1").arg(i);
    for (int i = 1; i <= 11; ++i) names << QStringLiteral("Option%1").arg(i);
    for (int i = 1; i <= 21; ++i) {
        if (i != 8) names << QStringLiteral("Label%1").arg(i);
    }
    for (int i = 0; i <= 3; ++i) names << QStringLiteral("Label8(%1)").arg(i);
    for (int i = 1; i <= 23; ++i) {
        if (i != 19) names << QStringLiteral("Line%1").arg(i);
    }
    QCOMPARE(names.size(), 41 + 24);
    for (const QString& name : names) {
        const QList<QWidget*> found = w.form().findChildren<QWidget*>(name);
        QVERIFY2(found.size() == 1, qPrintable(name));
        QVERIFY2(found.front()->isVisible() || name.startsWith(QStringLiteral("Label8")),
                 qPrintable(name));
    }
}

// Positions in pixels at 15 twips each, worked out by hand from the design's twips.
void StartupTest::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("Combo1 600,1680 2655x360") << "Combo1" << QRect(40, 112, 177, 24);
    QTest::newRow("Text1 1200,3360 1815x495") << "Text1" << QRect(80, 224, 121, 33);
    QTest::newRow("Text4 4800,4080 3015x495") << "Text4" << QRect(320, 272, 201, 33);
    QTest::newRow("Image1 6360,240 1890x1020") << "Image1" << QRect(424, 16, 126, 68);
    QTest::newRow("Label6 1800,2445 1695x255") << "Label6" << QRect(120, 163, 113, 17);
    QTest::newRow("Line4 left frame x 120 width 3") << "Line4" << QRect(7, 103, 3, 219);
    QTest::newRow("Line1 top frame y 1560 width 3") << "Line1" << QRect(87, 103, 155, 3);
    QTest::newRow("Line22 grid y 2760 width 2") << "Line22" << QRect(251, 183, 306, 2);
}

void StartupTest::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    ShownWindow w;
    QCOMPARE(w.Control(name.toUtf8().constData())->geometry(), rect);
}

void StartupTest::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Text1 SimSun 24") << "Text1"
                                     << "SimSun"
                                     << "AR PL UMing CN" << 32 << false;
    QTest::newRow("Combo1 SimSun 12") << "Combo1"
                                      << "SimSun"
                                      << "AR PL UMing CN" << 16 << false;
    QTest::newRow("Label15 NSimSun 26.25 bold") << "Label15"
                                                << "NSimSun"
                                                << "AR PL UMing CN" << 35 << true;
    QTest::newRow("Label20 YouYuan 18 bold") << "Label20"
                                             << "YouYuan"
                                             << "WenQuanYi Zen Hei" << 24 << true;
    QTest::newRow("Label4 YouYuan 10.5") << "Label4"
                                         << "YouYuan"
                                         << "WenQuanYi Zen Hei" << 14 << false;
    QTest::newRow("Option1 Vrinda 14.25") << "Option1"
                                          << "Vrinda"
                                          << "DejaVu Sans" << 19 << false;
    QTest::newRow("Label18 Verdana 21.75") << "Label18"
                                           << "Verdana"
                                           << "DejaVu Sans" << 29 << false;
}

void StartupTest::fonts() {
    QFETCH(QString, name);
    QFETCH(QString, designed);
    QFETCH(QString, shown);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    ShownWindow w;
    const QFont font = w.Control(name.toUtf8().constData())->font();
    QCOMPARE(font.families().value(0), designed);
    const QFontInfo info(font);
    QVERIFY2(!DatabaseFamily(shown).isEmpty(), qPrintable(shown + QStringLiteral(" is missing")));
    QCOMPARE(info.family(), DatabaseFamily(shown));
    QCOMPARE(info.pixelSize(), pixels);
    QCOMPARE(info.bold(), bold);
}

void StartupTest::colours() {
    ShownWindow w;
    const QPalette window = w.form().palette();
    QCOMPARE(w.Box("Text1")->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
    QCOMPARE(w.Box("Text1")->palette().color(QPalette::Text), QColor(0xFF, 0x80, 0x00));
    QCOMPARE(w.Box("Text2")->palette().color(QPalette::Text), window.color(QPalette::Highlight));
    QCOMPARE(w.Control("Combo1")->palette().color(QPalette::Button), QColor(0xFF, 0xC0, 0xC0));
    auto* label1 = w.Control<QLabel>("Label1");
    QVERIFY(label1->autoFillBackground());
    QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(label1->palette().color(QPalette::Window),
             window.color(QPalette::Disabled, QPalette::WindowText));
    QVERIFY(!w.Control<QLabel>("Label20")->autoFillBackground());
    QCOMPARE(w.Control<QLabel>("Label8(1)")->palette().color(QPalette::WindowText),
             QColor(0xFF, 0x80, 0x80));

    // What the screen shows: a grid line in #00C0C0, a frame line in the palette's colour.
    const QImage shot = w.form().grab().toImage();
    QCOMPARE(shot.pixel(300, 183), qRgb(0x00, 0xC0, 0xC0));
    QCOMPARE(shot.pixel(8, 200), window.color(QPalette::Mid).rgb());
}

void StartupTest::linkLabelLooks() {
    ShownWindow w;
    auto* link = w.Control<QLabel>("Label19");
    // The address without its scheme: "https://fendu.example" shows as "fendu.example".
    QString address = QStringLiteral(FENDU_TEST_MAKER_URL);
    address = address.mid(address.indexOf(QStringLiteral("://")) + 3);
    if (address.count(QLatin1Char('/')) == 1 && address.endsWith(QLatin1Char('/'))) address.chop(1);
    QCOMPARE(link->text(), address);
    QVERIFY(link->font().underline());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
    QVERIFY(link->width() >= link->fontMetrics().horizontalAdvance(link->text()));
    QVERIFY(!w.Control<QLabel>("Label21")->text().isEmpty());
    QVERIFY(!w.Control<QLabel>("Label17")->text().isEmpty());
}

void StartupTest::logoIsDrawn() {
    ShownWindow w;
    const QImage logo = w.Control("Image1")->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < logo.height(); y += 2) {
        for (int x = 0; x < logo.width(); x += 2) colours.insert(logo.pixel(x, y));
    }
    QVERIFY2(colours.size() > 10, "Image1 shows no picture");
}

void StartupTest::startupState() {
    ShownWindow w;
    auto* combo = w.Control<QComboBox>("Combo1");
    QCOMPARE(combo->count(), 8);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    QCOMPARE(items.join(QString()), QStringLiteral("SRBKNEJT"));
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(w.form().focusWidget(), combo);

    QCOMPARE(w.Control<QLabel>("Label18")->text(), QStringLiteral("K"));
    QCOMPARE(w.Control<QLabel>("Label4")->text(), QStringLiteral("镍铬-镍硅"));
    QCOMPARE(w.Control<QLabel>("Label5")->text(), QStringLiteral("旧称：EU-2"));
    QCOMPARE(w.Control<QLabel>("Label6")->text(), QStringLiteral("-150  1372℃"));
    QCOMPARE(w.Control<QLabel>("Label7")->text(), QStringLiteral("-4.917  54.873mV"));
    QVERIFY(w.Control("Label8(0)")->isHidden());
    QVERIFY(!w.Control("Label8(1)")->isHidden());
    QVERIFY(!w.Control("Label8(2)")->isHidden());
    QVERIFY(w.Control("Label8(3)")->isHidden());

    QCOMPARE(w.TextOf("Text1"), QStringLiteral("0"));
    QCOMPARE(w.TextOf("Text2"), QStringLiteral("0.000"));
    QCOMPARE(w.TextOf("Text3"), QStringLiteral("0"));
    QCOMPARE(w.TextOf("Text4"), QStringLiteral("100.000"));
    for (int i = 1; i <= 11; ++i) {
        const QString name = QStringLiteral("Option%1").arg(i);
        QCOMPARE(w.form().findChild<QRadioButton*>(name)->isChecked(), i == 2);
    }
    QVERIFY(w.notices().notices.empty());
    QCOMPARE(w.form().resultText(), QString());
    QCOMPARE(HandlerProbe::depth(w.form()), 0);
}

void StartupTest::tabOrder() {
    ShownWindow w;
    QStringList visited{w.form().focusWidget()->objectName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(w.form().focusWidget(), Qt::Key_Tab);
        visited << w.form().focusWidget()->objectName();
    }
    QCOMPARE(visited.join(QLatin1Char(' ')),
             QStringLiteral("Combo1 Text1 Text2 Text3 Text4 Option2"));
    QVERIFY(w.notices().notices.empty());
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
