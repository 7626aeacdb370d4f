// The windows the real one's start-up is measured against, built and linked like its start-up
// program (same flags, same Qt, same first-paint probe):
//
// - same: the floor of this window, a plain Qt window that paints Form1's pixels (same_pixels.h);
//   it pays for the same lines, controls, captions, faces, sizes, logo and (but offscreen) icon,
//   and for nothing of the program's own: no layout tables, caption fitting, core or translations.
// - labels: the floor of a window that shows Chinese text, a fixed-size window with five labels in
//   the two Chinese families the window's captions end up in. It pays what any such window pays
//   (Qt, the font database, the two CJK font files, shaping), and nothing of Form1's own.
// - empty: a fixed-size window that shows nothing; it never loads a font before its first paint.
//
// Usage: fendu_bench_startup_floor <width> <height> same|labels|empty
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <cstring>
#include <span>

#include "first_paint.h"
#include "same_pixels.h"
#include "text.h"

namespace {

struct LabelRow {
    const char16_t* text;
    const char* family;
    int left, top, pixels;
    bool bold;
};

// Captions of the window, in the faces its substitutes resolve to.
constexpr LabelRow kLabels[] = {
    {u"热电偶、热电阻分度表", "WenQuanYi Zen Hei", 136, 8, 24, true},
    {u"热电偶分度", "WenQuanYi Zen Hei", 18, 95, 14, false},
    {u"热电阻分度", "WenQuanYi Zen Hei", 258, 95, 14, false},
    {u"温度", "WenQuanYi Zen Hei", 16, 224, 29, true},
    {u"℃", "AR PL UMing CN", 520, 224, 35, true},
};

}  // namespace

int main(int argc, char* argv[]) {
    const int width = argc > 2 ? fendu::bench::ReadPositive(argv[1], 568) : 568;
    const int height = argc > 2 ? fendu::bench::ReadPositive(argv[2], 325) : 325;
    const bool labels = argc > 3 && std::strcmp(argv[3], "labels") == 0;
    const bool same = argc > 3 && std::strcmp(argv[3], "same") == 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fendu"));
    QWidget window;
    if (same) {
        fendu::bench::BuildSamePixelsWindow(window);
        fendu::bench::ReportFirstPaint(&window);
        window.show();
        return QApplication::exec();
    }
    window.setWindowTitle(QStringLiteral("热电偶、热电阻分度表"));
    window.setFixedSize(width, height);
    for (const LabelRow& row :
         labels ? std::span<const LabelRow>(kLabels) : std::span<const LabelRow>()) {
        auto* label = new QLabel(QString::fromUtf16(row.text), &window);
        QFont font;
        font.setFamilies({QString::fromLatin1(row.family)});
        font.setPixelSize(row.pixels);
        font.setBold(row.bold);
        label->setFont(font);
        label->move(row.left, row.top);
        label->adjustSize();
    }
    fendu::bench::ReportFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
