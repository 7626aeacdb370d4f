// fendu_screenshot: shows the window as the program does, waits until the display server has
// drawn it, and saves what the screen shows inside the window's frame to the file given as the
// only argument. scripts/screenshot.sh runs it under Xvfb to make docs/window.png.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include "form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: fendu_screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    Form1 window;
    window.show();
    int status = 1;
    // Give the server time to map and paint the window before reading the screen back.
    QTimer::singleShot(1500, &window, [&] {
        const QRect frame = window.frameGeometry();
        const QPixmap shot =
            window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        status = shot.save(output) ? 0 : 1;
        if (status != 0) std::fprintf(stderr, "fendu_screenshot: cannot write %s\n", argv[1]);
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
