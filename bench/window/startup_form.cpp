// Start-up of the real window: the program's own main (the command line read, the display opened,
// the window built and shown), plus the first-paint probe.
#include <QApplication>

#include <memory>
#include <optional>

#include "first_paint.h"
#include "form1.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("fendu"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FENDU_VERSION));
    if (const std::optional<int> status = fendu::ui::AnswerCommandLine(argc, argv)) return *status;

    const std::unique_ptr<QApplication> app = fendu::ui::OpenDisplay(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.fendu"));
    Form1 window;
    fendu::bench::ReportFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
