// The thermocouple panel driven by a user: typing into Text1 and Text2, choosing types, the data
// block beside the list and the two notices.
#include <QLabel>
#include <QTest>

#include "window_fixture.h"

class ThermocoupleTest : public QObject {
    Q_OBJECT

private slots:
    void typingHundredWithK();
    void outOfRangeKeepsPartner();
    void chooseTypeOnEveryKeystroke_data();
    void chooseTypeOnEveryKeystroke();
    void typeChangeConvertsAgain_data();
    void typeChangeConvertsAgain();
    void dataBlockPerType_data();
    void dataBlockPerType();
    void entries_data();
    void entries();
    void emfOutOfRangeEmptiesText2();
};

// K, then "100" typed into Text1: 4.095 in Text2; Text2's own handler runs inside that write and
// stops at its guard, so Text1 keeps what the user typed.
void ThermocoupleTest::typingHundredWithK() {
    ShownWindow w;
    QVERIFY(w.ChooseType(QStringLiteral("K")));
    QVERIFY(w.Clear("Text1"));
    HandlerProbe::resetMaxDepth(w.form());
    w.KeysIntoFocus(QStringLiteral("100"));
    QCOMPARE(w.TextOf("Text2"), QStringLiteral("4.095"));
    QCOMPARE(w.TextOf("Text1"), QStringLiteral("100"));
    QCOMPARE(w.form().resultText(), QStringLiteral(" 4.095"));
    QCOMPARE(w.form().currentValue(), 100.0);
    QCOMPARE(HandlerProbe::maxDepth(w.form()), 2);
    QCOMPARE(HandlerProbe::depth(w.form()), 0);
    QVERIFY(w.notices().notices.empty());
}

// "100" edited into "1400": Text1 is empty when the message opens, and Text2 keeps 4.095.
void ThermocoupleTest::outOfRangeKeepsPartner() {
    ShownWindow w;
    QVERIFY(w.ChooseType(QStringLiteral("K")));
    QVERIFY(w.Type("Text1", QStringLiteral("100")));
    QCOMPARE(w.TextOf("Text2"), QStringLiteral("4.095"));
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Home);
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Right);
    w.KeysIntoFocus(QStringLiteral("4"));
    QCOMPARE(w.notices().Messages(), QStringList{kOutOfRange});
    QCOMPARE(w.notices().notices[0].text1, QString());
    QCOMPARE(w.notices().notices[0].text2, QStringLiteral("4.095"));
    QCOMPARE(w.TextOf("Text1"), QString());
    QCOMPARE(w.TextOf("Text2"), QStringLiteral("4.095"));
    QCOMPARE(w.form().focusWidget(), w.Box("Text1"));
}

// Before a type is chosen every change of either box brings the notice, the emptying included,
// and the boxes keep what was typed.
void ThermocoupleTest::chooseTypeOnEveryKeystroke_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("partner_text");
    QTest::newRow("Text1") << "Text1"
                           << "Text2"
                           << "0.000";
    QTest::newRow("Text2") << "Text2"
                           << "Text1"
                           << "0";
}

void ThermocoupleTest::chooseTypeOnEveryKeystroke() {
    QFETCH(QString, box);
    QFETCH(QString, partner);
    QFETCH(QString, partner_text);
    ShownWindow w;
    QVERIFY(w.Type(box.toUtf8().constData(), QStringLiteral("1.5")));
    QCOMPARE(w.notices().Messages(), QStringList(4, kChooseType));  // "", "1", "1.", "1.5"
    QCOMPARE(w.TextOf(box.toUtf8().constData()), QStringLiteral("1.5"));
    QCOMPARE(w.TextOf(partner.toUtf8().constData()), partner_text);
}

// A type chosen with a temperature already in Text1 converts it again; Text1 holds the focus only
// while it is typed into, so the list's choice converts without any focus test.
void ThermocoupleTest::typeChangeConvertsAgain_data() {
    QTest::addColumn<QString>("first");  // type chosen before typing, or none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QStringList>("notices");  // after the second choice
    const QStringList none;
    const QStringList out{kOutOfRange};
    QTest::newRow("20 then K") << ""
                               << "20"
                               << "K"
                               << "20"
                               << "0.800" << none;
    QTest::newRow("K 20 then B, no B segment") << "K"
                                               << "20"
                                               << "B"
                                               << "20"
                                               << "0.800" << none;
    QTest::newRow("K 1000 then T, out of range") << "K"
                                                 << "1000"
                                                 << "T"
                                                 << ""
                                                 << "41.268" << out;
    QTest::newRow("K 50 then B, fixed text") << "K"
                                             << "50"
                                             << "B"
                                             << "50"
                                             << "0.002" << none;
    QTest::newRow("12.5 then K converts 12") << ""
                                             << "12.5"
                                             << "K"
                                             << "12.5"
                                             << "0.478" << none;
    QTest::newRow("K empty then S, labels only") << "K"
                                                 << ""
                                                 << "S"
                                                 << ""
                                                 << "0.000" << none;
    QTest::newRow("K abc then J, labels only") << "K"
                                               << "abc"
                                               << "J"
                                               << "abc"
                                               << "0.000" << none;
    QTest::newRow("3e9 then K, no whole number") << ""
                                                 << "3e9"
                                                 << "K"
                                                 << ""
                                                 << "0.000" << out;
    QTest::newRow("S 1799.4 then R, 1799 beyond R") << "S"
                                                    << "1799.4"
                                                    << "R"
                                                    << ""
                                                    << "19.168" << out;
}

void ThermocoupleTest::typeChangeConvertsAgain() {
    QFETCH(QString, first);
    QFETCH(QString, typed);
    QFETCH(QString, second);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QStringList, notices);
    ShownWindow w;
    if (!first.isEmpty()) QVERIFY(w.ChooseType(first));
    QVERIFY(w.Type("Text1", typed));
    w.notices().Clear();
    QVERIFY(w.ChooseType(second));
    QCOMPARE(w.TextOf("Text1"), text1);
    QCOMPARE(w.TextOf("Text2"), text2);
    QCOMPARE(w.notices().Messages(), notices);
    if (!notices.isEmpty()) QCOMPARE(w.notices().notices[0].text1, QString());
    QCOMPARE(w.Control<QLabel>("Label18")->text(), second);
    QCOMPARE(w.form().focusWidget(), w.Control("Combo1"));
}

void ThermocoupleTest::dataBlockPerType_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("materials");
    QTest::addColumn<QString>("old_name");
    QTest::addColumn<QString>("celsius");
    QTest::addColumn<QString>("emf");
    QTest::addColumn<QString>("tildes");  // which of Label8(0), (2), (3) show
    QTest::newRow("S") << "S"
                       << "铂铑10-铂"
                       << "旧称:LB-3"
                       << "-50  1799.9℃"
                       << "-0.236  19.168mV"
                       << "0";
    QTest::newRow("R") << "R"
                       << "铂铑13-铂"
                       << ""
                       << "-50  1775.1℃"
                       << "-0.227  21.192mV"
                       << "0";
    QTest::newRow("B") << "B"
                       << "铂铑30-铂铑6"
                       << "旧称:LL-2"
                       << "50  1820℃"
                       << "0.001  13.820mV"
                       << "2";
    QTest::newRow("K full-width colon") << "K"
                                        << "镍铬-镍硅"
                                        << "旧称\uFF1AEU-2"
                                        << "-150  1372℃"
                                        << "-4.917  54.873mV"
                                        << "2";
    QTest::newRow("N") << "N"
                       << "镍铬硅-镍硅"
                       << ""
                       << "-200  1372℃"
                       << "-3.991  50.084mV"
                       << "2";
    QTest::newRow("E") << "E"
                       << "镍铬-铜镍"
                       << ""
                       << "-270  1000℃"
                       << "-9.835  76.372mV"
                       << "2";
    QTest::newRow("J") << "J"
                       << "铁-铜镍"
                       << ""
                       << "-210  1200℃"
                       << "-8.095  69.553mV"
                       << "2";
    QTest::newRow("T") << "T"
                       << "铜-铜镍"
                       << "旧称:CK"
                       << "-270  400℃"
                       << "-6.258  20.872mV"
                       << "3";
}

void ThermocoupleTest::dataBlockPerType() {
    QFETCH(QString, type);
    QFETCH(QString, materials);
    QFETCH(QString, old_name);
    QFETCH(QString, celsius);
    QFETCH(QString, emf);
    QFETCH(QString, tildes);
    ShownWindow w;
    // From a type whose block differs in every field, so that nothing is left over by chance.
    QVERIFY(w.ChooseType(type == QStringLiteral("T") ? QStringLiteral("S") : QStringLiteral("T")));
    QVERIFY(w.ChooseType(type));
    QCOMPARE(w.Control<QLabel>("Label18")->text(), type);
    QCOMPARE(w.Control<QLabel>("Label4")->text(), materials);
    QCOMPARE(w.Control<QLabel>("Label5")->text(), old_name);
    QCOMPARE(w.Control<QLabel>("Label6")->text(), celsius);
    QCOMPARE(w.Control<QLabel>("Label7")->text(), emf);
    QString shown;
    for (const char* index : {"0", "2", "3"}) {
        const QString name = QStringLiteral("Label8(%1)").arg(QLatin1String(index));
        if (!w.form().findChild<QWidget*>(name)->isHidden()) shown += QLatin1String(index);
    }
    QCOMPARE(shown, tildes);
    QVERIFY(!w.Control("Label8(1)")->isHidden());
    QVERIFY(w.notices().notices.empty());
}

// Entries typed with a type chosen; the partner box shows what the user reads.
void ThermocoupleTest::entries_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QStringList>("notices");
    const QStringList none;
    const QStringList out{kOutOfRange};
    QTest::newRow("full-width 100 with K") << "K"
                                           << "Text1"
                                           << "１００"
                                           << "4.095" << none;
    QTest::newRow("full-width -0.5 mV with T") << "T"
                                               << "Text2"
                                               << "－０．５"
                                               << "-13.19" << none;
    QTest::newRow("ideographic blank before 7") << "K"
                                                << "Text1"
                                                << "\u3000７"
                                                << "0.278" << none;
    QTest::newRow("3e9 has no whole number") << "K"
                                             << "Text1"
                                             << "3e9"
                                             << "0.119" << out;
    QTest::newRow("-3e9 has no whole number") << "K"
                                              << "Text1"
                                              << "-3e9"
                                              << "-0.118" << out;
    QTest::newRow("B 0 to 49 writes nothing") << "B"
                                              << "Text1"
                                              << "49"
                                              << "0.000" << none;
    QTest::newRow("B 50 fixed text") << "B"
                                     << "Text1"
                                     << "50"
                                     << "0.002" << none;
    QTest::newRow("K 4.096 mV") << "K"
                                << "Text2"
                                << "4.096"
                                << "99.72" << none;
    // The first segment of E, T, N and B inverts the type's forward rows.
    QTest::newRow("E -0.059 mV") << "E"
                                 << "Text2"
                                 << "-0.059"
                                 << "-1.03" << none;
    QTest::newRow("E 0 mV") << "E"
                            << "Text2"
                            << "0"
                            << "0.00" << none;
    QTest::newRow("T -1.264 mV") << "T"
                                 << "Text2"
                                 << "-1.264"
                                 << "-34.16" << none;
    QTest::newRow("N 2.774 mV") << "N"
                                << "Text2"
                                << "2.774"
                                << "100.00" << none;
    QTest::newRow("B 0.001 mV") << "B"
                                << "Text2"
                                << "0.001"
                                << "46.82" << none;
    QTest::newRow("B 0.5 mV passes 0 silently") << "B"
                                                << "Text2"
                                                << "0.5"
                                                << "321.28" << none;
    QTest::newRow("abc converts nothing") << "K"
                                          << "Text1"
                                          << "abc"
                                          << "0.000" << none;
}

void ThermocoupleTest::entries() {
    QFETCH(QString, type);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, partner);
    QFETCH(QStringList, notices);
    ShownWindow w;
    QVERIFY(w.ChooseType(type));
    QVERIFY(w.Type(box.toUtf8().constData(), typed));
    const char* partner_box = box == QStringLiteral("Text1") ? "Text2" : "Text1";
    QCOMPARE(w.TextOf(partner_box), partner);
    QCOMPARE(w.notices().Messages(), notices);
    QCOMPARE(w.TextOf(box.toUtf8().constData()), notices.isEmpty() ? typed : QString());
}

void ThermocoupleTest::emfOutOfRangeEmptiesText2() {
    ShownWindow w;
    QVERIFY(w.ChooseType(QStringLiteral("T")));
    QVERIFY(w.Type("Text2", QStringLiteral("20.872")));
    QCOMPARE(w.TextOf("Text1"), QStringLiteral("400.00"));
    w.KeysIntoFocus(QStringLiteral("1"));  // 20.8721
    QCOMPARE(w.notices().Messages(), QStringList{kOutOfRange});
    QCOMPARE(w.notices().notices[0].text2, QString());
    QCOMPARE(w.TextOf("Text2"), QString());
    QCOMPARE(w.TextOf("Text1"), QStringLiteral("400.00"));
}

QTEST_MAIN(ThermocoupleTest)
#include "thermocouple_test.moc"
