// The program's command line, run as a user runs it: --help and --version answered on the
// terminal without a display, errors in one line, no display said in one line with status 1
// (never an abort), and the desktop entry naming the window's class.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QStringLiteral(FENDU_TEST_PROGRAM);

struct Run {
    QProcess::ExitStatus exit_status = QProcess::CrashExit;
    int exit_code = -1;
    QString out, err;
};

// The environment of a terminal without any display; `extra` is added ("NAME=value").
QProcessEnvironment WithoutDisplay(const QStringList& extra = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& setting : extra) {
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    }
    return environment;
}

Run RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(kProgram, arguments);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exit_status = process.exitStatus();
    run.exit_code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool Matches(const QString& pattern, const QString& text) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .hasMatch();
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answeredOnTheTerminal_data();
    void answeredOnTheTerminal();
    void noDisplay_data();
    void noDisplay();
    void opensTheWindowOnADisplay();
    void desktopEntryNamesTheWindowClass();
};

void CommandLineTest::answeredOnTheTerminal_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // patterns of the whole output
    QTest::addColumn<QString>("err");
    const QString help = QStringLiteral(
        "Usage: \\S*fendu \\[options\\]\\n.*\\n  -h, --help +\\S.*\\n  -v, --version +\\S.*\\n");
    const QString version =
        QStringLiteral("fendu %1\\n")
            .arg(QRegularExpression::escape(QStringLiteral(FENDU_TEST_VERSION)));
    const QString none;
    // clang-format off
    QTest::newRow("--help")                                 << QStringList{u"--help"_s}                    << 0 << help    << none;
    QTest::newRow("-h")                                     << QStringList{u"-h"_s}                        << 0 << help    << none;
    QTest::newRow("--version")                              << QStringList{u"--version"_s}                 << 0 << version << none;
    QTest::newRow("-v")                                     << QStringList{u"-v"_s}                        << 0 << version << none;
    QTest::newRow("unknown option")                         << QStringList{u"--frob"_s}                    << 2 << none    << u"fendu: Unknown option 'frob'. Try 'fendu --help'.\n"_s;
    QTest::newRow("unknown option beside --help")           << QStringList{u"--help"_s, u"--frob"_s}       << 2 << none    << u"fendu: Unknown option 'frob'. Try 'fendu --help'.\n"_s;
    QTest::newRow("Qt's own -platform is no option either") << QStringList{u"-platform"_s, u"offscreen"_s} << 2 << none    << u"fendu: Unknown option 'platform'. Try 'fendu --help'.\n"_s;
    QTest::newRow("an argument")                            << QStringList{u"table.txt"_s}                 << 2 << none    << u"fendu: Unexpected argument 'table.txt'. Try 'fendu --help'.\n"_s;
    // clang-format on
}

void CommandLineTest::answeredOnTheTerminal() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = RunProgram(arguments, WithoutDisplay());
    QCOMPARE(run.exit_status, QProcess::NormalExit);
    QCOMPARE(run.exit_code, status);
    QVERIFY2(Matches(out, run.out), qPrintable(run.out));
    QVERIFY2(Matches(err, run.err), qPrintable(run.err));
}

void CommandLineTest::noDisplay_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("reason");  // pattern
    // clang-format off
    QTest::newRow("no display set")                 << QStringList{}                                             << u".+"_s;
    QTest::newRow("X display that does not answer") << QStringList{u"QT_QPA_PLATFORM=xcb"_s, u"DISPLAY=:9876"_s} << u".*:9876.*"_s;
    QTest::newRow("platform plugin missing")        << QStringList{u"QT_QPA_PLATFORM=nosuchplatform"_s}          << u".*nosuchplatform.*"_s;
    // clang-format on
}

void CommandLineTest::noDisplay() {
    QFETCH(QStringList, environment);
    QFETCH(QString, reason);
    const Run run = RunProgram({}, WithoutDisplay(environment));
    QCOMPARE(run.exit_status, QProcess::NormalExit);
    QCOMPARE(run.exit_code, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(Matches(QStringLiteral("fendu: cannot open a display: [^\\n]*\\n"), run.err),
             qPrintable(run.err));
    QVERIFY2(Matches(QStringLiteral("fendu: cannot open a display: ") + reason + QLatin1Char('\n'),
                     run.err),
             qPrintable(run.err));
}

// With a display the program gets past the command line and the display and keeps its window
// open until it is ended.
void CommandLineTest::opensTheWindowOnADisplay() {
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay({QStringLiteral("QT_QPA_PLATFORM=offscreen")}));
    process.start(kProgram, {});
    QVERIFY(process.waitForStarted());
    QVERIFY2(!process.waitForFinished(1500), process.readAllStandardError().constData());
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
}

// On X11 Qt names the window's class (WM_CLASS) after the application, which --version prints
// first; the desktop entry must name the same class for the desktop to match window and entry.
void CommandLineTest::desktopEntryNamesTheWindowClass() {
    const Run run = RunProgram({QStringLiteral("--version")}, WithoutDisplay());
    QCOMPARE(run.exit_code, 0);
    const QString application = run.out.section(QLatin1Char(' '), 0, 0);
    QFile entry(QStringLiteral(FENDU_TEST_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList classes;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("StartupWMClass="))) classes << line.mid(15);
    }
    QCOMPARE(classes, QStringList{application});
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
