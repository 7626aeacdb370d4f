// The resistance-thermometer panel driven by a user: every type button, both boxes, the texts an
// emptied box brings and the out-of-range notice, through the real controls. The rules and their
// cases are the window model's own tests.
#include <QRadioButton>
#include <QTest>

#include "window_fixture.h"

using namespace Qt::StringLiterals;

class RtdTest : public QObject {
    Q_OBJECT

private slots:
    void buttonResetsPair_data();
    void buttonResetsPair();
    void emptiedBox_data();
    void emptiedBox();
    void blankIsNotEmpty();
    void conversions_data();
    void conversions();
    void gapKeepsLastResult();
    void outOfRange_data();
    void outOfRange();
};

// A click resets the pair to 0 degrees and the nominal resistance and converts nothing; the next
// temperature typed is converted with the new type.
void RtdTest::buttonResetsPair_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("nominal");
    QTest::addColumn<QString>("celsius");
    QTest::addColumn<QString>("ohms");
    // clang-format off
    QTest::newRow("Option1 Pt10")   << u"Option1"_s  << u"10.000"_s   << u"-100"_s << u"6.226"_s;
    QTest::newRow("Option2 Pt100")  << u"Option2"_s  << u"100.000"_s  << u"-100"_s << u"60.263"_s;
    QTest::newRow("Option3 Pt1000") << u"Option3"_s  << u"1000.000"_s << u"760"_s  << u"3636.666"_s;
    QTest::newRow("Option4 Cu10")   << u"Option4"_s  << u"10.000"_s   << u"25"_s   << u"11.071"_s;
    QTest::newRow("Option5 Cu50")   << u"Option5"_s  << u"50.000"_s   << u"150"_s  << u"82.141"_s;
    QTest::newRow("Option6 Cu100")  << u"Option6"_s  << u"100.000"_s  << u"150"_s  << u"164.263"_s;
    QTest::newRow("Option7 BA1")    << u"Option7"_s  << u"46.000"_s   << u"400"_s  << u"114.716"_s;
    QTest::newRow("Option8 BA2")    << u"Option8"_s  << u"100.000"_s  << u"650"_s  << u"333.247"_s;
    QTest::newRow("Option9 G53")    << u"Option9"_s  << u"53.000"_s   << u"100"_s  << u"75.684"_s;
    QTest::newRow("Option10 Pt500") << u"Option10"_s << u"500.000"_s  << u"850"_s  << u"1952.405"_s;
    QTest::newRow("Option11 Pt800") << u"Option11"_s << u"800.000"_s  << u"-150"_s << u"317.764"_s;
    // clang-format on
}

void RtdTest::buttonResetsPair() {
    QFETCH(QString, button);
    QFETCH(QString, nominal);
    QFETCH(QString, celsius);
    QFETCH(QString, ohms);
    ShownWindow w;
    QVERIFY(w.Type(u"Text3"_s, u"300"_s));  // Pt100: a result on view
    QCOMPARE(w.TextOf(u"Text4"_s), u"212.050"_s);
    const QString result_before = w.form().resultText();
    w.Click(button);
    auto* clicked = w.Control<QRadioButton>(button);
    QVERIFY(clicked->isChecked());
    QCOMPARE(w.TextOf(u"Text3"_s), u"0"_s);
    QCOMPARE(w.TextOf(u"Text4"_s), nominal);
    QCOMPARE(w.form().resultText(), result_before);
    QVERIFY(w.notices().notices.empty());

    QVERIFY(w.Type(u"Text3"_s, celsius));
    QCOMPARE(w.TextOf(u"Text4"_s), ohms);
    QVERIFY(w.notices().notices.empty());
}

// Emptying a box puts a fixed text into its partner for the platinum and copper types, before any
// focus test, and leaves the partner alone for the others.
void RtdTest::emptiedBox_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("partner");  // after the box is emptied
    // clang-format off
    QTest::newRow("Pt100 Text3 gives 100.000")    << u"Option2"_s  << u"Text3"_s << u"50"_s     << u"100.000"_s;
    QTest::newRow("BA1 Text3 keeps its result")   << u"Option7"_s  << u"Text3"_s << u"400"_s    << u"114.716"_s;
    QTest::newRow("Pt100 Text4 gives -200.000")   << u"Option2"_s  << u"Text4"_s << u"119.4"_s  << u"-200.000"_s;
    // clang-format on
}

void RtdTest::emptiedBox() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, partner);
    ShownWindow w;
    w.Click(button);
    QVERIFY(w.Type(box, typed));
    QVERIFY(w.Clear(box));
    const QString partner_box = box == u"Text3"_s ? u"Text4"_s : u"Text3"_s;
    QCOMPARE(w.TextOf(partner_box), partner);
    QVERIFY(w.notices().notices.empty());
}

// One blank replacing the whole entry is not the empty text.
void RtdTest::blankIsNotEmpty() {
    ShownWindow w;
    QVERIFY(w.Type(u"Text4"_s, u"119.4"_s));
    QCOMPARE(w.TextOf(u"Text3"_s), u"50.000"_s);
    QTest::keyClick(w.form().focusWidget(), Qt::Key_A, Qt::ControlModifier);
    w.KeysIntoFocus(u" "_s);
    QCOMPARE(w.TextOf(u"Text4"_s), u" "_s);
    QCOMPARE(w.TextOf(u"Text3"_s), u"50.000"_s);
}

// The window's cut and pattern on results: hundredths floored and shown with three decimals,
// thousandths floored, and the later of two matching segments staying.
void RtdTest::conversions_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("result_text");
    // clang-format off
    QTest::newRow("Pt100 138.51 ohm")                  << u"Option2"_s << u"Text4"_s << u"138.51"_s << u"99.990"_s   << u" 99.99"_s;
    QTest::newRow("Pt1000 150, second segment stays")  << u"Option3"_s << u"Text3"_s << u"150"_s    << u"1573.252"_s << u" 1573.252"_s;
    // "。" is the point of Chinese punctuation: 12。5 is 12.5, not 12 (52.571).
    QTest::newRow("Cu50 12。5 ideographic point")      << u"Option5"_s << u"Text3"_s << u"12。5"_s  << u"52.678"_s   << u" 52.678"_s;
    // clang-format on
}

void RtdTest::conversions() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, partner);
    QFETCH(QString, result_text);
    ShownWindow w;
    w.Click(button);
    QVERIFY(w.Type(box, typed));
    const QString partner_box = box == u"Text3"_s ? u"Text4"_s : u"Text3"_s;
    QCOMPARE(w.TextOf(partner_box), partner);
    QCOMPARE(w.form().resultText(), result_text);
    QCOMPARE(w.TextOf(box), typed);
    QVERIFY(w.notices().notices.empty());
}

// Pt100 below 18.52 ohm is in range but in no segment: the last result stays.
void RtdTest::gapKeepsLastResult() {
    ShownWindow w;
    QVERIFY(w.Type(u"Text4"_s, u"18.52"_s));
    QCOMPARE(w.TextOf(u"Text3"_s), u"-200.010"_s);
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Backspace);  // 18.5
    QCOMPARE(w.TextOf(u"Text3"_s), u"-200.010"_s);
    QVERIFY(w.Type(u"Text4"_s, u"0"_s));
    QCOMPARE(w.TextOf(u"Text3"_s), u"-200.000"_s);  // from the emptying
    QVERIFY(w.notices().notices.empty());
}

// The last key takes the entry out of range: the box is empty when the notice opens, after the
// emptied box's own handler has put its fixed text into the partner (or left it alone).
void RtdTest::outOfRange_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("last_key");
    QTest::addColumn<QString>("partner");  // at the notice; "=" for unchanged by the last key
    // clang-format off
    QTest::newRow("Pt100 332.792 ohm")                << u"Option2"_s  << u"Text4"_s << u"332.79"_s << u"2"_s << u"-200.000"_s;
    QTest::newRow("Pt800 3124 ohm keeps partner")     << u"Option11"_s << u"Text4"_s << u"312"_s    << u"4"_s << u"="_s;
    QTest::newRow("Pt10 850.001 C")                   << u"Option1"_s  << u"Text3"_s << u"850.00"_s << u"1"_s << u"10.000"_s;
    // clang-format on
}

void RtdTest::outOfRange() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, last_key);
    QFETCH(QString, partner);
    ShownWindow w;
    w.Click(button);
    QVERIFY(w.Type(box, typed));
    const bool forward = box == u"Text3"_s;
    const QString partner_before = w.TextOf(forward ? u"Text4"_s : u"Text3"_s);
    QVERIFY(w.notices().notices.empty());
    w.KeysIntoFocus(last_key);
    QCOMPARE(w.notices().Messages(), QStringList{kOutOfRange});
    const RecordedNotice& notice = w.notices().notices[0];
    QCOMPARE(forward ? notice.text3 : notice.text4, QString());
    const QString expected = partner == u"="_s ? partner_before : partner;
    QCOMPARE(forward ? notice.text4 : notice.text3, expected);
    QCOMPARE(w.TextOf(box), QString());
    QCOMPARE(w.TextOf(forward ? u"Text4"_s : u"Text3"_s), expected);
}

QTEST_MAIN(RtdTest)
#include "rtd_test.moc"
