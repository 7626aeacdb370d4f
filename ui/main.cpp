// fendu: the graduation-table calculator. The program is its one window; the command line only
// tells how to start it and which version it is.
#include <QApplication>

#include <memory>
#include <optional>

#include "form1.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    // The application's name is also the window's class (WM_CLASS) on X11, which the desktop
    // entry's StartupWMClass names.
    QCoreApplication::setApplicationName(QStringLiteral("fendu"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FENDU_VERSION));
    if (const std::optional<int> status = fendu::ui::AnswerCommandLine(argc, argv)) return *status;

    const std::unique_ptr<QApplication> app = fendu::ui::OpenDisplay(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.fendu"));
    Form1 window;
    window.show();
    return QApplication::exec();
}
