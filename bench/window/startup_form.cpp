// Start-up of the real window: the program itself (the command line read, the display opened, the
// window built and shown), plus the first-paint probe.
#include <QWidget>

#include "first_paint.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    return fendu::ui::RunProgram(argc, argv,
                                 [](QWidget& window) { fendu::bench::ReportFirstPaint(&window); });
}
