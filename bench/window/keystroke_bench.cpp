// Keystroke to repaint, offscreen: the time from a key event in Text1, Text2, Text3 or Text4 of
// the real window until the partner box shows its new text on screen (the window's repaint
// handled and flushed), beside the same keystrokes in a bare window: four boxes of the same
// geometry, font and colours, whose change handler copies the text into the partner box. Also a
// long paste into every box, beside a bare box pasted with the part that fits.
//
// Usage: fendu_bench_keystroke [keystrokes per series, default 10000] [pastes per box, default 9]
//
// The typed entries are realistic and stay inside the chosen type's range, so no notice is due;
// notices go to a recording seam and are counted, never shown. Between keystrokes the event loop
// runs (untimed), as it does between a user's keystrokes. The series take turns in blocks, so a
// drift of the machine touches all of them alike.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form1.h"
#include "inputs.h"
#include "text.h"

namespace {

using Clock = std::chrono::steady_clock;
using fendu::bench::Draw;
using fendu::bench::Fixed;
using fendu::bench::kRtdCelsius;
using fendu::bench::kRtdOhms;
using fendu::bench::kTcDegrees;
using fendu::bench::kTcMillivolts;
using fendu::bench::PadLeft;
using fendu::bench::PadRight;
using fendu::bench::ReadPositive;
using fendu::bench::Whole;

constexpr int kBlock = 1000;
constexpr int kWarmUp = 300;
constexpr std::uint64_t kSeed = 0x6b6579ULL;

class RecordingNotices final : public Notices {
public:
    void show(const QString& message) override {
        ++count;
        last = message;
    }
    int count = 0;
    QString last;
};

double Microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Notes when a box's text changes and when the box is painted, while armed. Connected after the
// window's own handler, so the text is noted once that handler (stopped by its focus guard) has
// returned.
class BoxProbe final : public QObject {
public:
    explicit BoxProbe(QLineEdit* box) : QObject(box) {
        box->installEventFilter(this);
        QObject::connect(box, &QLineEdit::textChanged, this, [this] {
            if (!armed) return;
            changed_at = Clock::now();
            ++changes;
        });
    }

    void Arm() {
        armed = true;
        changes = 0;
        painted = false;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (armed && event->type() == QEvent::Paint) painted = true;
        return false;
    }

    // Runs the event loop until the box has been painted; the moment after that pass, with the
    // whole window's repaint flushed.
    Clock::time_point WaitForPaint() {
        QElapsedTimer limit;
        limit.start();
        while (!painted && limit.elapsed() < 2000) QCoreApplication::processEvents();
        if (!painted) std::fputs("keystroke: a box was not repainted\n", stderr);
        return Clock::now();
    }

    bool armed = false;
    bool painted = false;
    int changes = 0;
    Clock::time_point changed_at;
};

// Four boxes shaped, lettered and coloured as the window's, in a window of its size. With copies,
// each one's change handler writes its text into the partner box when the box holds the focus;
// without, the boxes have no handler.
class BareWindow final : public QWidget {
public:
    BareWindow(const std::array<QLineEdit*, 4>& model, bool copies) {
        setFixedSize(model[0]->window()->size());
        for (std::size_t i = 0; i < 4; ++i) {
            auto* box = new QLineEdit(this);
            box->setGeometry(model[i]->geometry());
            box->setFont(model[i]->font());
            box->setPalette(model[i]->palette());
            box->setAlignment(model[i]->alignment());
            boxes[i] = box;
        }
        for (std::size_t i = 0; copies && i < 4; ++i) {
            QLineEdit* box = boxes[i];
            QLineEdit* partner = boxes[i ^ 1];
            QObject::connect(box, &QLineEdit::textChanged, partner, [box, partner] {
                if (box->hasFocus()) partner->setText(box->text());
            });
        }
    }

    std::array<QLineEdit*, 4> boxes{};
};

// One entry typed from an empty box, after choosing a type.
struct Session {
    std::size_t type;
    std::string text;
};

struct Series {
    QWidget* window = nullptr;
    QLineEdit* box = nullptr;
    QLineEdit* partner = nullptr;
    BoxProbe* probe = nullptr;
    std::function<void(std::size_t)> choose_type;  // untimed, before a session
    std::vector<Session> sessions;
    std::size_t next_session = 0;
    std::size_t next_char = 0;
    std::vector<double> to_text, to_paint;  // microseconds
    int unchanged = 0;  // keystrokes after which the partner kept its text (not timed)
};

void Activate(QWidget* window, QWidget* box) {
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window, 2000))
            std::fputs("keystroke: the window did not become active\n", stderr);
    }
    if (box->window()->focusWidget() != box) box->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// Types the series' entries on, one keystroke at a time, until `count` more keystrokes have
// changed the partner and the entry under way is complete; with record false the samples are
// dropped. A call never stops inside an entry: the two series of a pair share the type and each
// other's boxes, so an entry left half typed would be continued on the other series' text.
void TypeOn(Series& s, int count, bool record) {
    Activate(s.window, s.box);
    int done = 0;
    while (done < count || s.next_char != 0) {
        if (s.next_char == 0) {
            // Empty both boxes of the pair before the type changes, so the new type does not
            // convert the previous entry or result (which may lie outside its range); then empty
            // the box again, since choosing a resistance thermometer writes "0" into its
            // temperature box.
            s.box->clear();
            s.partner->clear();
            s.choose_type(s.sessions[s.next_session].type);
            Activate(s.window, s.box);
            s.box->clear();
            QCoreApplication::processEvents();
        }
        const Session& session = s.sessions[s.next_session];
        const char c = session.text[s.next_char];

        s.probe->Arm();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(s.box, c);
        if (s.probe->changes > 0) {
            const Clock::time_point painted = s.probe->WaitForPaint();
            if (record) {
                s.to_text.push_back(Microseconds(start, s.probe->changed_at));
                s.to_paint.push_back(Microseconds(start, painted));
            }
            ++done;
        } else if (record) {
            ++s.unchanged;
        }
        s.probe->armed = false;
        QCoreApplication::processEvents();

        if (++s.next_char == session.text.size()) {
            s.next_char = 0;
            s.next_session = (s.next_session + 1) % s.sessions.size();
        }
    }
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

// Ctrl+V of `pasted` over the whole text of the box, until the box is repainted; milliseconds.
double PasteOnce(QWidget* window, QLineEdit* box, BoxProbe* probe, const QString& pasted) {
    Activate(window, box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(pasted);
    QCoreApplication::processEvents();
    probe->Arm();
    const Clock::time_point start = Clock::now();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    const Clock::time_point painted = probe->WaitForPaint();
    probe->armed = false;
    QCoreApplication::processEvents();
    return Microseconds(start, painted) / 1000.0;
}

// The controls of Form1 the benchmark drives, found by their names, and the two ways a type is
// chosen, as a user would: from the list, or by clicking a radio button.
struct FormControls {
    QComboBox* combo1 = nullptr;
    std::array<QLineEdit*, 4> text{};
    std::array<QRadioButton*, 11> option{};

    void ChooseThermocouple(std::size_t type) const {
        const std::string_view name = fendu::TypeData(fendu::kTcTypes[type]).name;
        const int index =
            combo1->findText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        if (combo1->currentIndex() == index) return;
        combo1->setFocus(Qt::OtherFocusReason);
        combo1->setCurrentIndex(index);
        emit combo1->activated(index);
    }

    void ChooseRtd(std::size_t type) const {
        if (option[type]->isChecked()) return;
        option[type]->setFocus(Qt::OtherFocusReason);
        option[type]->click();
    }
};

std::optional<FormControls> FindControls(const Form1& form) {
    FormControls c;
    c.combo1 = form.findChild<QComboBox*>(QStringLiteral("Combo1"));
    for (std::size_t i = 0; i < c.text.size(); ++i) {
        c.text[i] = form.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1));
    }
    for (std::size_t i = 0; i < c.option.size(); ++i) {
        c.option[i] = form.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(i + 1));
    }
    if (c.combo1 == nullptr || std::find(c.text.begin(), c.text.end(), nullptr) != c.text.end() ||
        std::find(c.option.begin(), c.option.end(), nullptr) != c.option.end()) {
        return std::nullopt;
    }
    return c;
}

bool ShowExposed(QWidget& window, const char* what) {
    window.show();
    if (QTest::qWaitForWindowExposed(&window, 5000)) return true;
    std::fprintf(stderr, "keystroke: %s was not exposed\n", what);
    return false;
}

// The entries typed into each of the four boxes: a type and a realistic value in its range.
std::array<std::vector<Session>, 4> DrawSessions() {
    std::mt19937_64 rng(kSeed);
    constexpr int kSessions = 4000;
    std::array<std::vector<Session>, 4> sessions;
    std::uniform_int_distribution<std::size_t> tc_type(0, 7), rtd_type(0, 10);
    for (int i = 0; i < kSessions; ++i) {
        const std::size_t a = tc_type(rng), b = tc_type(rng), c = rtd_type(rng), d = rtd_type(rng);
        sessions[0].push_back({a, Fixed(Draw(rng, kTcDegrees[a], 1), 0)});
        sessions[1].push_back({b, Fixed(Draw(rng, kTcMillivolts[b], 1000), 3)});
        sessions[2].push_back({c, Fixed(Draw(rng, kRtdCelsius[c], 10), 1)});
        sessions[3].push_back({d, Fixed(Draw(rng, kRtdOhms[d], 1000), 3)});
    }
    return sessions;
}

// Series 0 .. 3: Form1's boxes; 4 .. 7: the bare window's, fed the same entries. Each series
// watches the partner box with its probe.
std::vector<Series> MakeSeries(Form1& form, const FormControls& controls, BareWindow& bare,
                               const std::array<BoxProbe*, 4>& form_probe,
                               const std::array<BoxProbe*, 4>& bare_probe) {
    const std::array<std::vector<Session>, 4> sessions = DrawSessions();
    std::vector<Series> series;
    for (std::size_t i = 0; i < 4; ++i) {
        Series s;
        s.window = &form;
        s.box = controls.text[i];
        s.partner = controls.text[i ^ 1];
        s.probe = form_probe[i ^ 1];
        if (i < 2) {
            s.choose_type = [&controls](std::size_t type) { controls.ChooseThermocouple(type); };
        } else {
            s.choose_type = [&controls](std::size_t type) { controls.ChooseRtd(type); };
        }
        s.sessions = sessions[i];
        series.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < 4; ++i) {
        Series s;
        s.window = &bare;
        s.box = bare.boxes[i];
        s.partner = bare.boxes[i ^ 1];
        s.probe = bare_probe[i ^ 1];
        s.choose_type = [](std::size_t) {};
        s.sessions = sessions[i];
        series.push_back(std::move(s));
    }
    return series;
}

// The warm-up, then `target` timed keystrokes per series, the series taking turns in blocks.
void TypeEverySeries(std::vector<Series>& series, int target) {
    for (Series& s : series) TypeOn(s, kWarmUp, false);
    for (int done = 0; done < target; done += kBlock) {
        const int block = std::min(kBlock, target - done);
        for (Series& s : series) TypeOn(s, block, true);
    }
}

struct PasteTimes {
    std::array<std::vector<double>, 4> form_ms, bare_ms;
};

// Pastes of 100,000 characters, a number and then blanks, over the text of every box; a box
// without a handler and with an empty undo history gets the 32,767 characters that fit.
PasteTimes PasteIntoEveryBox(Form1& form, const FormControls& controls, BareWindow& lone,
                             const std::array<BoxProbe*, 4>& form_probe,
                             const std::array<BoxProbe*, 4>& lone_probe, int pastes) {
    constexpr int kPasted = 100'000;
    const std::array<const char*, 4> numbers = {"100", "4.096", "-100", "119.4"};
    PasteTimes times;
    for (int round = 0; round < pastes; ++round) {
        for (std::size_t i = 0; i < 4; ++i) {
            // Emptied first, so the type chosen converts no entry of another type.
            controls.text[i]->clear();
            controls.text[i ^ 1]->clear();
            if (i < 2) {
                controls.ChooseThermocouple(3);
            } else {
                controls.ChooseRtd(1);
            }
            const QString number = QString::fromLatin1(numbers[i]);
            const QString pasted = number + QString(kPasted - number.size(), QLatin1Char(' '));
            times.form_ms[i].push_back(PasteOnce(&form, controls.text[i], form_probe[i], pasted));
            // The least work: the box's own text again, which empties its undo history.
            const QString fits = pasted.left(lone.boxes[i]->maxLength());
            lone.boxes[i]->setText(lone.boxes[i]->text());
            times.bare_ms[i].push_back(PasteOnce(&lone, lone.boxes[i], lone_probe[i], fits));
        }
    }
    return times;
}

std::string KeystrokeReport(const std::vector<Series>& series, const std::string& platform,
                            int notices) {
    std::string report =
        "Keystroke to the partner box repainted (" + platform +
        "), microseconds; bare: the same boxes in a bare window, the handler a copy:\n";
    report += PadRight("series", 16) + PadLeft("keystrokes", 11) + PadLeft("to text", 9) +
              PadLeft("median", 9) + PadLeft("p99", 9) + PadLeft("bare med", 10) +
              PadLeft("bare p99", 10) + PadLeft("median/bare", 13) + PadLeft("p99/bare", 10) +
              PadLeft("untimed", 9) + "\n";
    const auto row = [&](const std::string& name, const std::vector<double>& to_text,
                         const std::vector<double>& us, const std::vector<double>& bare_us,
                         int untimed) {
        const double median = Percentile(us, 0.5), p99 = Percentile(us, 0.99);
        const double bare_median = Percentile(bare_us, 0.5), bare_p99 = Percentile(bare_us, 0.99);
        report += PadRight(name, 16) + PadLeft(Whole(static_cast<long long>(us.size())), 11) +
                  PadLeft(Fixed(Percentile(to_text, 0.5), 1), 9) + PadLeft(Fixed(median, 1), 9) +
                  PadLeft(Fixed(p99, 1), 9) + PadLeft(Fixed(bare_median, 1), 10) +
                  PadLeft(Fixed(bare_p99, 1), 10) + PadLeft(Fixed(median / bare_median, 2), 13) +
                  PadLeft(Fixed(p99 / bare_p99, 2), 10) + PadLeft(Whole(untimed), 9) + "\n";
    };
    const std::array<const char*, 4> names = {"Text1 -> Text2", "Text2 -> Text1", "Text3 -> Text4",
                                              "Text4 -> Text3"};
    std::vector<double> form_to_text, form_all, bare_all;
    int unchanged = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        row(names[i], series[i].to_text, series[i].to_paint, series[i + 4].to_paint,
            series[i].unchanged);
        form_to_text.insert(form_to_text.end(), series[i].to_text.begin(), series[i].to_text.end());
        form_all.insert(form_all.end(), series[i].to_paint.begin(), series[i].to_paint.end());
        bare_all.insert(bare_all.end(), series[i + 4].to_paint.begin(),
                        series[i + 4].to_paint.end());
        unchanged += series[i].unchanged;
    }
    row("all four boxes", form_to_text, form_all, bare_all, unchanged);
    report +=
        "to text: median until the partner holds its new text. untimed: keystrokes after which\n"
        "the partner kept its text (a lone \"-\", a new \".\" or trailing zero, a value in a gap\n"
        "below the first segment). Notices raised: " +
        Whole(notices) + "\n";
    return report;
}

std::string PasteReport(const PasteTimes& times, const std::string& platform, int pastes) {
    std::string report = "\nPaste of 100,000 characters over a box's text until repainted (" +
                         platform + "), median of " + Whole(pastes) +
                         ", milliseconds;\nbare: a box without handler or undo history pasted "
                         "with the 32,767 that fit:\n";
    report += PadRight("box", 16) + PadLeft("Form1", 9) + PadLeft("bare", 9) +
              PadLeft("Form1/bare", 12) + "\n";
    for (std::size_t i = 0; i < 4; ++i) {
        const double f = Percentile(times.form_ms[i], 0.5);
        const double b = Percentile(times.bare_ms[i], 0.5);
        report += PadRight(QStringLiteral("Text%1").arg(i + 1).toStdString(), 16) +
                  PadLeft(Fixed(f, 2), 9) + PadLeft(Fixed(b, 2), 9) + PadLeft(Fixed(f / b, 2), 12) +
                  "\n";
    }
    return report;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int target = argc > 1 ? ReadPositive(argv[1], 10000) : 10000;
    const int pastes = argc > 2 ? ReadPositive(argv[2], 9) : 9;
    QApplication app(argc, argv);

    RecordingNotices notices;
    Form1 form(&notices);
    if (!ShowExposed(form, "Form1")) return 1;
    const std::optional<FormControls> controls = FindControls(form);
    if (!controls) {
        std::fputs("keystroke: a control of Form1 was not found by its name\n", stderr);
        return 1;
    }
    BareWindow bare(controls->text, true);
    BareWindow lone(controls->text, false);
    if (!ShowExposed(bare, "a bare window") || !ShowExposed(lone, "a bare window")) return 1;

    std::array<BoxProbe*, 4> form_probe{}, bare_probe{}, lone_probe{};
    for (std::size_t i = 0; i < 4; ++i) {
        form_probe[i] = new BoxProbe(controls->text[i]);
        bare_probe[i] = new BoxProbe(bare.boxes[i]);
        lone_probe[i] = new BoxProbe(lone.boxes[i]);
    }

    std::vector<Series> series = MakeSeries(form, *controls, bare, form_probe, bare_probe);
    // A thermocouple type from the start: with none chosen, even emptying Text1 or Text2 brings
    // the choose-type notice.
    controls->ChooseThermocouple(3);
    TypeEverySeries(series, target);
    const PasteTimes pasted =
        PasteIntoEveryBox(form, *controls, lone, form_probe, lone_probe, pastes);

    const std::string platform =
        qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toStdString();
    const std::string report =
        KeystrokeReport(series, platform, notices.count) + PasteReport(pasted, platform, pastes);
    std::fputs(report.c_str(), stdout);
    if (notices.count > 0) {
        std::fputs(("keystroke: unexpected notice: " + notices.last.toStdString() + "\n").c_str(),
                   stderr);
        return 1;
    }
    return 0;
}
