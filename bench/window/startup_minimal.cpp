// The start-up baseline: an empty fixed-size window, built and linked like the real one's start-up
// program. Usage: fendu_bench_startup_minimal <width> <height>
#include <QApplication>
#include <QWidget>

#include "first_paint.h"
#include "text.h"

int main(int argc, char* argv[]) {
    const int width = argc > 2 ? fendu::bench::ReadPositive(argv[1], 568) : 568;
    const int height = argc > 2 ? fendu::bench::ReadPositive(argv[2], 325) : 325;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fendu"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setFixedSize(width, height);
    fendu::bench::ReportFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
