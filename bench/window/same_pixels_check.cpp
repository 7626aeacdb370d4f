// fendu_bench_same_pixels: shows Form1 and then the same-pixels window, each until it is exposed
// and active, grabs each as it opens and compares the two pixel for pixel. Prints one line and
// exits 0 when they match, 1 (naming the first difference) when they do not. bench/run.sh runs it
// before it times the same-pixels window against Form1.
#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstdio>

#include "form1.h"
#include "same_pixels.h"

namespace {

QImage GrabAsItOpens(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window)) {
        std::fputs("fendu_bench_same_pixels: a window did not become active\n", stderr);
    }
    QImage grab = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    window.hide();
    return grab;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QImage form = [] {
        Form1 window;
        return GrabAsItOpens(window);
    }();
    const QImage floor = [] {
        QWidget window;
        fendu::bench::BuildSamePixelsWindow(window);
        return GrabAsItOpens(window);
    }();
    if (form.size() != floor.size()) {
        std::printf("same pixels: NO, Form1 is %dx%d, the floor %dx%d\n", form.width(),
                    form.height(), floor.width(), floor.height());
        return 1;
    }
    long long differing = 0;
    QPoint first;
    for (int y = 0; y < form.height(); ++y) {
        for (int x = 0; x < form.width(); ++x) {
            if (form.pixel(x, y) != floor.pixel(x, y) && differing++ == 0) first = {x, y};
        }
    }
    if (differing != 0) {
        std::printf(
            "same pixels: NO, %lld pixels differ, the first at (%d, %d): #%08x in Form1, "
            "#%08x in the floor\n",
            differing, first.x(), first.y(), form.pixel(first), floor.pixel(first));
        if (argc > 1) {
            form.save(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/form1.png"));
            floor.save(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/floor.png"));
        }
        return 1;
    }
    std::printf("same pixels: yes, Form1 and the floor grab alike, %dx%d pixels\n", form.width(),
                form.height());
    return 0;
}
