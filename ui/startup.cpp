#include "startup.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "form1.h"

namespace fendu::ui {
namespace {

void Write(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt's messages while the display opens, and where they go once it has.
struct DisplayOpening {
    std::mutex mutex;
    QString program;
    std::vector<HeldMessage> held;
    QtMessageHandler next = nullptr;
};

DisplayOpening& Opening() {
    static DisplayOpening opening;
    return opening;
}

// Why no display could be opened, from what Qt said while it tried: the platform plugin's own
// complaint ("could not connect to display") rather than the loader's ("could not load the
// plugin").
QString FailureReason(const std::vector<HeldMessage>& held) {
    QString reason;
    for (const HeldMessage& message : held) {
        if (!message.category.startsWith("qt.qpa.")) continue;
        if (message.category != "qt.qpa.plugin") {
            reason = message.text.trimmed();
            break;
        }
        if (reason.isEmpty()) reason = message.text.trimmed();
    }
    if (reason.isEmpty()) reason = QStringLiteral("no Qt platform plugin could be initialized");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        reason += QStringLiteral(" (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    return reason;
}

void HoldWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    DisplayOpening& opening = Opening();
    const std::lock_guard lock(opening.mutex);
    if (type == QtFatalMsg) {
        // Qt would abort next and leave a core dump behind; one line tells the user enough.
        Write(stderr, QStringLiteral("%1: cannot open a display: %2\n")
                          .arg(opening.program, FailureReason(opening.held)));
        std::fflush(stderr);
        std::_Exit(1);
    }
    opening.held.push_back({type, QByteArray(context.category ? context.category : ""), text});
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    // A console application reads the arguments; it is gone before the window's application
    // opens the display.
    int console_argc = argc;
    const QCoreApplication console(console_argc, argv);
    const QString program = QCoreApplication::applicationName();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Thermocouple and resistance-thermometer graduation table calculator.\n"
                       "Without options it opens its window.\n"
                       "Its values come from fixed piecewise polynomials, cut (never rounded)\n"
                       "to the places of a graduation table; they can differ from a printed\n"
                       "table's (man fendu tells how)."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    QString error;
    if (!parser.parse(QCoreApplication::arguments())) {
        error = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);
    }
    if (!error.isEmpty()) {
        Write(stderr, QStringLiteral("%1: %2 Try '%1 --help'.\n").arg(program, error));
        return 2;
    }
    if (parser.isSet(help)) {
        Write(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        Write(stdout, program + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                          QLatin1Char('\n'));
        return 0;
    }
    return std::nullopt;
}

std::unique_ptr<QApplication> OpenDisplay(int& argc, char* argv[]) {
    DisplayOpening& opening = Opening();
    opening.program = QCoreApplication::applicationName();
    opening.next = qInstallMessageHandler(&HoldWhileOpening);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(opening.next);

    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(opening.mutex);
        held.swap(opening.held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        opening.next(message.type, context, message.text);
    }
    return app;
}

int RunProgram(int argc, char* argv[], const std::function<void(QWidget&)>& before_show) {
    // The application's name is also the window's class (WM_CLASS) on X11, which the desktop
    // entry's StartupWMClass names.
    QCoreApplication::setApplicationName(QStringLiteral("fendu"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FENDU_VERSION));
    if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;

    const std::unique_ptr<QApplication> app = OpenDisplay(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.fendu"));
    Form1 window;
    if (before_show) before_show(window);
    window.show();
    return QApplication::exec();
}

}  // namespace fendu::ui
