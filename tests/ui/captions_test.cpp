// The captions inside the window's lines: where a substitute face is wider than the designed one,
// no caption's ink crosses a frame or grid line and no caption is cut off on the side it grows
// to. Runs as ui.captions at a device pixel ratio of 1 and as ui.captions.2x at 2.
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QRegion>
#include <QTest>

#include <cmath>
#include <optional>

#include "form1_layout.h"
#include "window_fixture.h"

using fendu::ui::Colour;
using fendu::ui::ControlRow;
using fendu::ui::ControlTable;
using fendu::ui::FontFace;
using fendu::ui::FontFor;
using fendu::ui::LineRow;
using fendu::ui::LineTable;
using fendu::ui::RoleFor;

namespace {

// A caption puts ink only where its text (or a radio button's indicator) is: a label without a
// background of its own, or a radio button.
bool IsTransparentCaption(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return !label->autoFillBackground();
    }
    return qobject_cast<const QRadioButton*>(control) != nullptr;
}

QList<QWidget*> Controls(const Form1& form) { return WindowControls(form); }

bool IsLine(const QWidget* control) {
    return control->objectName().startsWith(QStringLiteral("Line"));
}

// The window's point under a device pixel of an image of it.
QPoint PointAt(int x, int y, qreal ratio) {
    return {static_cast<int>(std::floor(x / ratio)), static_cast<int>(std::floor(y / ratio))};
}

// The first point of the line that shows another colour than the line's where no opaque control
// lies on it.
std::optional<QPoint> StrayPoint(const QImage& shot, const QRect& line, QRgb colour,
                                 const QRegion& opaque) {
    const qreal ratio = shot.devicePixelRatio();
    const int left = qRound(line.left() * ratio), right = qRound((line.right() + 1) * ratio);
    const int top = qRound(line.top() * ratio), bottom = qRound((line.bottom() + 1) * ratio);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QPoint at = PointAt(x, y, ratio);
            if (!opaque.contains(at) && shot.pixel(x, y) != colour) return at;
        }
    }
    return std::nullopt;
}

// The lines that some ink crosses, each with the captions over its first stray point.
QStringList CrossedLines(Form1& form) {
    const QImage shot = form.grab().toImage();
    QRegion opaque;
    for (const QWidget* control : Controls(form)) {
        if (control->isVisible() && !IsLine(control) && !IsTransparentCaption(control)) {
            opaque += control->geometry();
        }
    }
    QStringList crossed;
    for (const LineRow& row : LineTable()) {
        const QRgb colour = row.colour.kind == Colour::Kind::kRgb
                                ? QColor::fromRgb(row.colour.rgb).rgb()
                                : form.palette().color(RoleFor(row.colour.system)).rgb();
        const QRect line = form.findChild<QWidget*>(QString::fromUtf8(row.name))->geometry();
        const std::optional<QPoint> stray = StrayPoint(shot, line, colour, opaque);
        if (!stray) continue;
        QStringList over;
        for (const QWidget* control : Controls(form)) {
            if (control->isVisible() && IsTransparentCaption(control) &&
                control->geometry().contains(*stray)) {
                over << control->objectName();
            }
        }
        crossed << QStringLiteral("%1 at %2,%3 under %4")
                       .arg(QString::fromUtf8(row.name))
                       .arg(stray->x())
                       .arg(stray->y())
                       .arg(over.join(QLatin1Char(' ')));
    }
    return crossed;
}

// Whether the caption shows ink beyond its box once the box is widened on the side it grows to
// (away from its alignment edge; a radio button to the right) and downwards: that ink was cut
// off before.
bool CutOff(QWidget* caption) {
    const QRect box = caption->geometry();
    QRect wide = box.adjusted(0, 0, 16, 16);
    if (const auto* label = qobject_cast<const QLabel*>(caption)) {
        if (label->alignment() & Qt::AlignRight) wide = box.adjusted(-16, 0, 0, 16);
        if (label->alignment() & Qt::AlignHCenter) wide = box.adjusted(-16, 0, 16, 16);
    } else {
        wide = box.adjusted(0, -8, 16, 8);  // its text is centred vertically
    }
    caption->setGeometry(wide);
    const QImage image = caption->grab().toImage();
    caption->setGeometry(box);
    const qreal ratio = image.devicePixelRatio();
    const QRect inside = box.translated(-wide.topLeft());
    const QRgb background = caption->palette().color(caption->backgroundRole()).rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside.contains(PointAt(x, y, ratio)) && image.pixel(x, y) != background) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void insideTheirLines_data();
    void insideTheirLines();
    void onlyLabel12StepsDown();
};

// The data block beside the type list shows other texts for every type.
void CaptionsTest::insideTheirLines_data() {
    QTest::addColumn<QString>("type");
    QTest::newRow("at start, K data block") << QString();
    for (const char* type : {"S", "R", "B", "K", "N", "E", "J", "T"}) {
        QTest::newRow(type) << QString::fromLatin1(type);
    }
}

void CaptionsTest::insideTheirLines() {
    QFETCH(QString, type);
    ShownWindow w;
    if (!type.isEmpty()) QVERIFY(w.ChooseType(type));
    const QStringList crossed = CrossedLines(w.form());
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join(QStringLiteral("; "))));
    for (QWidget* control : Controls(w.form())) {
        auto* label = qobject_cast<QLabel*>(control);
        const bool has_caption = label ? !label->text().isEmpty() : IsTransparentCaption(control);
        if (control->isVisible() && has_caption) {
            QVERIFY2(!CutOff(control), qPrintable(control->objectName()));
        }
    }
}

// With Debian's faces only "mV" cannot grow without crossing Line8 and Line2: it alone steps down,
// by a few pixels; every other caption keeps its designed size.
void CaptionsTest::onlyLabel12StepsDown() {
    ShownWindow w;
    for (const ControlRow& row : ControlTable()) {
        if (row.font.face == FontFace::kNone) continue;
        const int designed = FontFor(row.font).pixelSize();
        const int shown = w.Control(QString::fromUtf8(row.name))->font().pixelSize();
        if (qstrcmp(row.name, "Label12") == 0) {
            QVERIFY2(shown < designed && shown >= designed - 10,
                     qPrintable(QString::number(shown)));
        } else {
            QVERIFY2(shown == designed, row.name);
        }
    }
}

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
