// Start-up of the real window: the program's own main, plus the first-paint probe.
#include <QApplication>

#include "first_paint.h"
#include "form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fendu"));
    Form1 window;
    fendu::bench::ReportFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
