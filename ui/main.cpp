// fendu: the graduation-table calculator. The program is its one window.
#include <QApplication>

#include "form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fendu"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.fendu"));
    Form1 window;
    window.show();
    return QApplication::exec();
}
