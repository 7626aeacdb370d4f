// The resistance-thermometer panel driven by a user: the type buttons, both boxes, the texts an
// emptied box brings, the range ends and the out-of-range notice.
#include <QRadioButton>
#include <QTest>

#include "window_fixture.h"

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
    QTest::newRow("Option1 Pt10") << "Option1"
                                  << "10.000"
                                  << "-100"
                                  << "6.226";
    QTest::newRow("Option2 Pt100") << "Option2"
                                   << "100.000"
                                   << "-100"
                                   << "60.263";
    QTest::newRow("Option3 Pt1000") << "Option3"
                                    << "1000.000"
                                    << "760"
                                    << "3636.666";
    QTest::newRow("Option4 Cu10") << "Option4"
                                  << "10.000"
                                  << "25"
                                  << "11.071";
    QTest::newRow("Option5 Cu50") << "Option5"
                                  << "50.000"
                                  << "150"
                                  << "82.141";
    QTest::newRow("Option6 Cu100") << "Option6"
                                   << "100.000"
                                   << "150"
                                   << "164.263";
    QTest::newRow("Option7 BA1") << "Option7"
                                 << "46.000"
                                 << "400"
                                 << "114.716";
    QTest::newRow("Option8 BA2") << "Option8"
                                 << "100.000"
                                 << "650"
                                 << "333.247";
    QTest::newRow("Option9 G53") << "Option9"
                                 << "53.000"
                                 << "100"
                                 << "75.684";
    QTest::newRow("Option10 Pt500") << "Option10"
                                    << "500.000"
                                    << "850"
                                    << "1952.405";
    QTest::newRow("Option11 Pt800") << "Option11"
                                    << "800.000"
                                    << "-150"
                                    << "317.764";
}

void RtdTest::buttonResetsPair() {
    QFETCH(QString, button);
    QFETCH(QString, nominal);
    QFETCH(QString, celsius);
    QFETCH(QString, ohms);
    ShownWindow w;
    QVERIFY(w.Type("Text3", QStringLiteral("300")));  // Pt100: a result on view
    QCOMPARE(w.TextOf("Text4"), QStringLiteral("212.050"));
    const QString result_before = w.form().resultText();
    w.Click(button.toUtf8().constData());
    auto* clicked = w.Control<QRadioButton>(button.toUtf8().constData());
    QVERIFY(clicked->isChecked());
    QCOMPARE(w.TextOf("Text3"), QStringLiteral("0"));
    QCOMPARE(w.TextOf("Text4"), nominal);
    QCOMPARE(w.form().resultText(), result_before);
    QVERIFY(w.notices().notices.empty());

    QVERIFY(w.Type("Text3", celsius));
    QCOMPARE(w.TextOf("Text4"), ohms);
    QVERIFY(w.notices().notices.empty());
}

// Emptying a box puts a fixed text into its partner for the platinum and copper types, before any
// focus test, and leaves the partner alone for the others.
void RtdTest::emptiedBox_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("partner");  // after the box is emptied
    QTest::newRow("Pt100 Text3 gives 100.000") << "Option2"
                                               << "Text3"
                                               << "50"
                                               << "100.000";
    QTest::newRow("Cu10 Text3 gives 10.000") << "Option4"
                                             << "Text3"
                                             << "25"
                                             << "10.000";
    QTest::newRow("BA1 Text3 keeps its result") << "Option7"
                                                << "Text3"
                                                << "400"
                                                << "114.716";
    QTest::newRow("Pt100 Text4 gives -200.000") << "Option2"
                                                << "Text4"
                                                << "119.4"
                                                << "-200.000";
    QTest::newRow("Pt1000 Text4 gives -200.000") << "Option3"
                                                 << "Text4"
                                                 << "1000"
                                                 << "-200.000";
    QTest::newRow("Cu50 Text4 gives -50.000") << "Option5"
                                              << "Text4"
                                              << "50"
                                              << "-50.000";
    QTest::newRow("G53 Text4 keeps its result") << "Option9"
                                                << "Text4"
                                                << "64.346"
                                                << "50.000";
    QTest::newRow("Pt800 Text4 keeps its result") << "Option11"
                                                  << "Text4"
                                                  << "800"
                                                  << "0.000";
}

void RtdTest::emptiedBox() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, partner);
    ShownWindow w;
    w.Click(button.toUtf8().constData());
    QVERIFY(w.Type(box.toUtf8().constData(), typed));
    QVERIFY(w.Clear(box.toUtf8().constData()));
    const char* partner_box = box == QStringLiteral("Text3") ? "Text4" : "Text3";
    QCOMPARE(w.TextOf(partner_box), partner);
    QVERIFY(w.notices().notices.empty());
}

// One blank replacing the whole entry is not the empty text.
void RtdTest::blankIsNotEmpty() {
    ShownWindow w;
    QVERIFY(w.Type("Text4", QStringLiteral("119.4")));
    QCOMPARE(w.TextOf("Text3"), QStringLiteral("50.000"));
    QTest::keyClick(w.form().focusWidget(), Qt::Key_A, Qt::ControlModifier);
    w.KeysIntoFocus(QStringLiteral(" "));
    QCOMPARE(w.TextOf("Text4"), QStringLiteral(" "));
    QCOMPARE(w.TextOf("Text3"), QStringLiteral("50.000"));
}

// The window's cut and pattern on results: hundredths floored and shown with three decimals,
// thousandths floored, and the later of two matching segments staying.
void RtdTest::conversions_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("result_text");
    QTest::newRow("Pt100 100 ohm floors to -0.010") << "Option2"
                                                    << "Text4"
                                                    << "100"
                                                    << "-0.010"
                                                    << "-0.01";
    QTest::newRow("Pt100 138.51 ohm") << "Option2"
                                      << "Text4"
                                      << "138.51"
                                      << "99.990"
                                      << " 99.99";
    QTest::newRow("BA2 100 ohm, second segment stays") << "Option8"
                                                       << "Text4"
                                                       << "100"
                                                       << "-0.010"
                                                       << "-0.01";
    QTest::newRow("BA1 63.986 ohm, the inverse stays") << "Option7"
                                                       << "Text4"
                                                       << "63.986"
                                                       << "100.000"
                                                       << " 100";
    QTest::newRow("Pt10 10 ohm") << "Option1"
                                 << "Text4"
                                 << "10"
                                 << "0.000"
                                 << " 0";
    QTest::newRow("Pt10 10.001 ohm") << "Option1"
                                     << "Text4"
                                     << "10.001"
                                     << "0.030"
                                     << " 0.03";
    QTest::newRow("Pt10 39.048 ohm upper end") << "Option1"
                                               << "Text4"
                                               << "39.048"
                                               << "844.960"
                                               << " 844.96";
    QTest::newRow("Pt100 -200 floors to 18.520") << "Option2"
                                                 << "Text3"
                                                 << "-200"
                                                 << "18.520"
                                                 << " 18.52";
    QTest::newRow("Pt1000 150, second segment stays") << "Option3"
                                                      << "Text3"
                                                      << "150"
                                                      << "1573.252"
                                                      << " 1573.252";
    QTest::newRow("Pt10 -0.001") << "Option1"
                                 << "Text3"
                                 << "-0.001"
                                 << "9.999"
                                 << " 9.999";
}

void RtdTest::conversions() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, partner);
    QFETCH(QString, result_text);
    ShownWindow w;
    w.Click(button.toUtf8().constData());
    QVERIFY(w.Type(box.toUtf8().constData(), typed));
    const char* partner_box = box == QStringLiteral("Text3") ? "Text4" : "Text3";
    QCOMPARE(w.TextOf(partner_box), partner);
    QCOMPARE(w.form().resultText(), result_text);
    QCOMPARE(w.TextOf(box.toUtf8().constData()), typed);
    QVERIFY(w.notices().notices.empty());
}

// Pt100 below 18.52 ohm is in range but in no segment: the last result stays.
void RtdTest::gapKeepsLastResult() {
    ShownWindow w;
    QVERIFY(w.Type("Text4", QStringLiteral("18.52")));
    QCOMPARE(w.TextOf("Text3"), QStringLiteral("-200.010"));
    QTest::keyClick(w.form().focusWidget(), Qt::Key_Backspace);  // 18.5
    QCOMPARE(w.TextOf("Text3"), QStringLiteral("-200.010"));
    QVERIFY(w.Type("Text4", QStringLiteral("0")));
    QCOMPARE(w.TextOf("Text3"), QStringLiteral("-200.000"));  // from the emptying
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
    QTest::newRow("Pt10 0 ohm, lower bound excluded") << "Option1"
                                                      << "Text4"
                                                      << ""
                                                      << "0"
                                                      << "-200.000";
    QTest::newRow("Pt100 332.792 ohm") << "Option2"
                                       << "Text4"
                                       << "332.79"
                                       << "2"
                                       << "-200.000";
    QTest::newRow("Cu50 116.428 ohm") << "Option5"
                                      << "Text4"
                                      << "116.42"
                                      << "8"
                                      << "-50.000";
    QTest::newRow("Pt800 3124 ohm keeps partner") << "Option11"
                                                  << "Text4"
                                                  << "312"
                                                  << "4"
                                                  << "=";
    QTest::newRow("Pt10 850.001 C") << "Option1"
                                    << "Text3"
                                    << "850.00"
                                    << "1"
                                    << "10.000";
    QTest::newRow("Cu50 151 C") << "Option5"
                                << "Text3"
                                << "15"
                                << "1"
                                << "50.000";
    QTest::newRow("G53 151 C keeps partner") << "Option9"
                                             << "Text3"
                                             << "15"
                                             << "1"
                                             << "=";
    QTest::newRow("Pt100 minus 201 C") << "Option2"
                                       << "Text3"
                                       << "-20"
                                       << "1"
                                       << "100.000";
}

void RtdTest::outOfRange() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, last_key);
    QFETCH(QString, partner);
    ShownWindow w;
    w.Click(button.toUtf8().constData());
    QVERIFY(w.Type(box.toUtf8().constData(), typed));
    const bool forward = box == QStringLiteral("Text3");
    const QString partner_before = w.TextOf(forward ? "Text4" : "Text3");
    QVERIFY(w.notices().notices.empty());
    w.KeysIntoFocus(last_key);
    QCOMPARE(w.notices().Messages(), QStringList{kOutOfRange});
    const RecordedNotice& notice = w.notices().notices[0];
    QCOMPARE(forward ? notice.text3 : notice.text4, QString());
    const QString expected = partner == QStringLiteral("=") ? partner_before : partner;
    QCOMPARE(forward ? notice.text4 : notice.text3, expected);
    QCOMPARE(w.TextOf(box.toUtf8().constData()), QString());
    QCOMPARE(w.TextOf(forward ? "Text4" : "Text3"), expected);
}

QTEST_MAIN(RtdTest)
#include "rtd_test.moc"
