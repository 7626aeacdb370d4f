// The start-up baseline: an empty fixed-size window, built and linked like the real one's start-up
// program. Usage: fendu_bench_startup_minimal <width> <height>
#include <QApplication>
#include <QWidget>

#include <charconv>
#include <cstring>

#include "first_paint.h"

namespace {

int ReadSize(const char* text, int fallback) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), value);
    return ec == std::errc() && *end == '\0' && value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int width = argc > 2 ? ReadSize(argv[1], 568) : 568;
    const int height = argc > 2 ? ReadSize(argv[2], 325) : 325;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fendu"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setFixedSize(width, height);
    fendu::bench::ReportFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
