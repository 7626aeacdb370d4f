#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "text.h"

namespace fendu::bench {
namespace {

long long MonotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// VmHWM of /proc/self/status, in kB; 0 when it cannot be read.
long long PeakResidentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    long long kb = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) != 0) continue;
        const char* p = line + 6;
        while (*p == ' ' || *p == '\t') ++p;
        std::from_chars(p, p + std::strlen(p), kb);
        break;
    }
    std::fclose(status);
    return kb;
}

class FirstPaintFilter : public QObject {
public:
    explicit FirstPaintFilter(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: runs once this paint and the flush that goes with it are done.
            QMetaObject::invokeMethod(this, &FirstPaintFilter::Report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report() {
        const long long now = MonotonicNanoseconds();
        const std::string line = "first-paint " + Whole(now) + " vmhwm-kb " +
                                 Whole(PeakResidentKilobytes()) + " size " +
                                 Whole(window_->width()) + "x" + Whole(window_->height()) + "\n";
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QWidget* window_;
    bool seen_ = false;
};

}  // namespace

void ReportFirstPaint(QWidget* window) { window->installEventFilter(new FirstPaintFilter(window)); }

}  // namespace fendu::bench
