// The thermocouple panel driven by a user: typing into Text1 and Text2, choosing types, the data
// block beside the list and the two notices.
#include <QLabel>
#include <QTest>

#include "window_fixture.h"

using namespace Qt::StringLiterals;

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

// K, then "100" typed into Text1: 4.095 in Text2, and Text1 keeps what the user typed. The
// window model's own tests hold the rules; these rows see them through the real controls: keys,
// the list, the focus.
void ThermocoupleTest::typingHundredWithK() {
    ShownWindow w;
    QVERIFY(w.ChooseType(u"K"_s));
    QVERIFY(w.Clear(u"Text1"_s));
    w.KeysIntoFocus(u"100"_s);
    QCOMPARE(w.TextOf(u"Text2"_s), u"4.095"_s);
    QCOMPARE(w.TextOf(u"Text1"_s), u"100"_s);
    QCOMPARE(w.form().resultText(), u" 4.095"_s);
    QCOMPARE(w.form().currentValue(), 100.0);
    QVERIFY(w.notices().notices.empty());
}

// "100" edited into "1400": Text1 is empty when the message opens, and Text2 keeps 4.095.
void ThermocoupleTest::outOfRangeKeepsPartner() {
    ShownWindow w;
    QVERIFY(w.ChooseType(u"K"_s));
    QVERIFY(w.Type(u"Text1"_s, u"100"_s));
    QCOMPARE(w.TextOf(u"Text2"_s), u"4.095"_s);
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Home);
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Right);
    w.KeysIntoFocus(u"4"_s);
    QCOMPARE(w.notices().Messages(), QStringList{kOutOfRange});
    QCOMPARE(w.notices().notices[0].text1, QString());
    QCOMPARE(w.notices().notices[0].text2, u"4.095"_s);
    QCOMPARE(w.TextOf(u"Text1"_s), QString());
    QCOMPARE(w.TextOf(u"Text2"_s), u"4.095"_s);
    QCOMPARE(w.form().focusWidget(), w.Box(u"Text1"_s));
}

// Before a type is chosen every change of either box brings the notice, the emptying included,
// and the boxes keep what was typed.
void ThermocoupleTest::chooseTypeOnEveryKeystroke_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("partner_text");
    // clang-format off
    QTest::newRow("Text1") << u"Text1"_s << u"Text2"_s << u"0.000"_s;
    QTest::newRow("Text2") << u"Text2"_s << u"Text1"_s << u"0"_s;
    // clang-format on
}

void ThermocoupleTest::chooseTypeOnEveryKeystroke() {
    QFETCH(QString, box);
    QFETCH(QString, partner);
    QFETCH(QString, partner_text);
    ShownWindow w;
    QVERIFY(w.Type(box, u"1.5"_s));
    QCOMPARE(w.notices().Messages(), QStringList(4, kChooseType));  // "", "1", "1.", "1.5"
    QCOMPARE(w.TextOf(box), u"1.5"_s);
    QCOMPARE(w.TextOf(partner), partner_text);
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
    // clang-format off
    QTest::newRow("20 then K")                      << u""_s  << u"20"_s     << u"K"_s << u"20"_s   << u"0.800"_s  << none;
    QTest::newRow("K 1000 then T, out of range")    << u"K"_s << u"1000"_s   << u"T"_s << u""_s     << u"41.268"_s << out;
    QTest::newRow("K empty then S, labels only")    << u"K"_s << u""_s       << u"S"_s << u""_s     << u"0.000"_s  << none;
    // clang-format on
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
    QVERIFY(w.Type(u"Text1"_s, typed));
    w.notices().Clear();
    QVERIFY(w.ChooseType(second));
    QCOMPARE(w.TextOf(u"Text1"_s), text1);
    QCOMPARE(w.TextOf(u"Text2"_s), text2);
    QCOMPARE(w.notices().Messages(), notices);
    if (!notices.isEmpty()) QCOMPARE(w.notices().notices[0].text1, QString());
    QCOMPARE(w.Control<QLabel>(u"Label18"_s)->text(), second);
    QCOMPARE(w.form().focusWidget(), w.Control(u"Combo1"_s));
}

void ThermocoupleTest::dataBlockPerType_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("materials");
    QTest::addColumn<QString>("old_name");
    QTest::addColumn<QString>("celsius");
    QTest::addColumn<QString>("emf");
    QTest::addColumn<QString>("tildes");  // which of Label8(0), (2), (3) show
    // clang-format off
    QTest::newRow("S")                  << u"S"_s << u"铂铑10-铂"_s    << u"旧称:LB-3"_s      << u"-50  1799.9℃"_s << u"-0.236  19.168mV"_s << u"0"_s;
    QTest::newRow("R")                  << u"R"_s << u"铂铑13-铂"_s    << u""_s               << u"-50  1775.1℃"_s << u"-0.227  21.192mV"_s << u"0"_s;
    QTest::newRow("B")                  << u"B"_s << u"铂铑30-铂铑6"_s << u"旧称:LL-2"_s      << u"50  1820℃"_s    << u"0.001  13.820mV"_s  << u"2"_s;
    QTest::newRow("K full-width colon") << u"K"_s << u"镍铬-镍硅"_s    << u"旧称\uFF1AEU-2"_s << u"-150  1372℃"_s  << u"-4.917  54.873mV"_s << u"2"_s;
    QTest::newRow("N")                  << u"N"_s << u"镍铬硅-镍硅"_s  << u""_s               << u"-200  1372℃"_s  << u"-3.991  50.084mV"_s << u"2"_s;
    QTest::newRow("E")                  << u"E"_s << u"镍铬-铜镍"_s    << u""_s               << u"-270  1000℃"_s  << u"-9.835  76.372mV"_s << u"2"_s;
    QTest::newRow("J")                  << u"J"_s << u"铁-铜镍"_s      << u""_s               << u"-210  1200℃"_s  << u"-8.095  69.553mV"_s << u"2"_s;
    QTest::newRow("T")                  << u"T"_s << u"铜-铜镍"_s      << u"旧称:CK"_s        << u"-270  400℃"_s   << u"-6.258  20.872mV"_s << u"3"_s;
    // clang-format on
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
    QVERIFY(w.ChooseType(type == u"T"_s ? u"S"_s : u"T"_s));
    QVERIFY(w.ChooseType(type));
    QCOMPARE(w.Control<QLabel>(u"Label18"_s)->text(), type);
    QCOMPARE(w.Control<QLabel>(u"Label4"_s)->text(), materials);
    QCOMPARE(w.Control<QLabel>(u"Label5"_s)->text(), old_name);
    QCOMPARE(w.Control<QLabel>(u"Label6"_s)->text(), celsius);
    QCOMPARE(w.Control<QLabel>(u"Label7"_s)->text(), emf);
    QString shown;
    for (const char* index : {"0", "2", "3"}) {
        const QString name = u"Label8(%1)"_s.arg(QLatin1String(index));
        if (!w.form().findChild<QWidget*>(name)->isHidden()) shown += QLatin1String(index);
    }
    QCOMPARE(shown, tildes);
    QVERIFY(!w.Control(u"Label8(1)"_s)->isHidden());
    QVERIFY(w.notices().notices.empty());
}

// Entries typed key by key with a type chosen, through both boxes, a full-width input and an
// entry out of range; the partner box shows what the user reads.
void ThermocoupleTest::entries_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QStringList>("notices");
    const QStringList none;
    const QStringList out{kOutOfRange};
    // clang-format off
    QTest::newRow("full-width 100 with K")      << u"K"_s << u"Text1"_s << u"１００"_s   << u"4.095"_s  << none;
    // "。" is the point of Chinese punctuation; 13.5 rounds to 14, 13 would give 0.518.
    QTest::newRow("ideographic point 13。5")    << u"K"_s << u"Text1"_s << u"13。5"_s    << u"0.558"_s  << none;
    QTest::newRow("3e9 has no whole number")    << u"K"_s << u"Text1"_s << u"3e9"_s      << u"0.119"_s  << out;
    QTest::newRow("K 4.096 mV")                 << u"K"_s << u"Text2"_s << u"4.096"_s    << u"99.72"_s  << none;
    // The first segment of E, T, N and B inverts the type's forward rows.
    // clang-format on
}

void ThermocoupleTest::entries() {
    QFETCH(QString, type);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, partner);
    QFETCH(QStringList, notices);
    ShownWindow w;
    QVERIFY(w.ChooseType(type));
    QVERIFY(w.Type(box, typed));
    const QString partner_box = box == u"Text1"_s ? u"Text2"_s : u"Text1"_s;
    QCOMPARE(w.TextOf(partner_box), partner);
    QCOMPARE(w.notices().Messages(), notices);
    QCOMPARE(w.TextOf(box), notices.isEmpty() ? typed : QString());
}

void ThermocoupleTest::emfOutOfRangeEmptiesText2() {
    ShownWindow w;
    QVERIFY(w.ChooseType(u"T"_s));
    QVERIFY(w.Type(u"Text2"_s, u"20.872"_s));
    QCOMPARE(w.TextOf(u"Text1"_s), u"400.00"_s);
    w.KeysIntoFocus(u"1"_s);  // 20.8721
    QCOMPARE(w.notices().Messages(), QStringList{kOutOfRange});
    QCOMPARE(w.notices().notices[0].text2, QString());
    QCOMPARE(w.TextOf(u"Text2"_s), QString());
    QCOMPARE(w.TextOf(u"Text1"_s), u"400.00"_s);
}

QTEST_MAIN(ThermocoupleTest)
#include "thermocouple_test.moc"
