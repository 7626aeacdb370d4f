// ui_window_grab: shows the window as the window tests do, offscreen, and grabs it as it opens.
//
//   ui_window_grab OUT.png              writes the grab
//   ui_window_grab OUT.png REFERENCE    writes it and fails unless it is pixel for pixel the
//                                       grab in REFERENCE
//
// CTest grabs it under C.UTF-8 and again under zh_CN.UTF-8 against the first grab: the user's
// locale must not change a single pixel. A locale named in LC_ALL that is not installed fails the
// run, so a missing locale cannot pass for a matching one.
#include <QApplication>
#include <QImage>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "window_fixture.h"

namespace {

int Fail(const char* message, const QString& detail = {}) {
    std::fprintf(stderr, "ui_window_grab: %s%s%s\n", message, detail.isEmpty() ? "" : " ",
                 qPrintable(detail));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);  // sets the C library's locale from the environment
    if (argc != 2 && argc != 3) {
        std::fputs("usage: ui_window_grab OUT.png [REFERENCE.png]\n", stderr);
        return 2;
    }
    const char* wanted = std::getenv("LC_ALL");
    const char* current = std::setlocale(LC_ALL, nullptr);
    if (wanted != nullptr && *wanted != '\0' && std::strcmp(wanted, current) != 0)
        return Fail("locale is not installed:", QString::fromLocal8Bit(wanted));

    const QImage grab = [] {
        ShownWindow w;
        return w.form().grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }();
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!grab.save(out, "PNG")) return Fail("cannot write", out);
    if (argc == 2) return 0;

    const QString reference_path = QString::fromLocal8Bit(argv[2]);
    const QImage reference = QImage(reference_path).convertToFormat(QImage::Format_ARGB32);
    if (reference.isNull()) return Fail("cannot read", reference_path);
    if (reference.size() != grab.size()) {
        return Fail("the grab's size differs from the reference's:",
                    QStringLiteral("%1x%2, not %3x%4")
                        .arg(grab.width())
                        .arg(grab.height())
                        .arg(reference.width())
                        .arg(reference.height()));
    }
    qsizetype differing = 0;
    QPoint first;
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = 0; x < grab.width(); ++x) {
            if (grab.pixel(x, y) == reference.pixel(x, y)) continue;
            if (differing++ == 0) first = {x, y};
        }
    }
    if (differing != 0) {
        return Fail("the grab differs from the reference:",
                    QStringLiteral("%1 pixels, the first at (%2, %3): #%4 in %5, #%6 in %7")
                        .arg(differing)
                        .arg(first.x())
                        .arg(first.y())
                        .arg(grab.pixel(first), 8, 16, QLatin1Char('0'))
                        .arg(out)
                        .arg(reference.pixel(first), 8, 16, QLatin1Char('0'))
                        .arg(reference_path));
    }
    return 0;
}
