// fendu_screenshot: shows the window as the program does, makes the entries a user would make for
// the picture (type K chosen, 100 ℃ in the thermocouple box, 150 ℃ in the Pt100 box), waits until
// the display server has drawn it, and saves what the screen shows inside the window's frame to
// the file given as the only argument. scripts/screenshot.sh runs it under Xvfb to make
// docs/window.png.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include "form1.h"

namespace {

// A key pressed and released on the widget, with the text it types.
void Press(QWidget* widget, int key, const QString& text = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        QApplication::sendEvent(widget, &event);
    }
}

// Focuses the box, selects its text and types the digits over it.
void TypeInto(QLineEdit* box, const QString& digits) {
    box->setFocus(Qt::TabFocusReason);
    Press(box, Qt::Key_A, {}, Qt::ControlModifier);
    for (QChar digit : digits) Press(box, Qt::Key_0 + digit.digitValue(), QString(digit));
}

// The entries of the picture: K chosen with the arrow keys (S, R, B, K), 100 ℃ into Text1 and
// 150 ℃ into Text3, Pt100 being selected from the start; then the focus back in the list, so that
// no text cursor shows.
void MakeEntries(Form1& window) {
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    combo->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4; ++i) Press(combo, Qt::Key_Down);
    TypeInto(window.findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("100"));
    TypeInto(window.findChild<QLineEdit*>(QStringLiteral("Text3")), QStringLiteral("150"));
    combo->setFocus(Qt::OtherFocusReason);
}

}  // namespace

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
    // The entries once the window is on the screen (the boxes convert only then), and then time
    // for the server to paint it before the screen is read back.
    QTimer::singleShot(500, &window, [&] { MakeEntries(window); });
    QTimer::singleShot(2000, &window, [&] {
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
