// Keystroke latency of the real window, offscreen: the time from a key event in Text1, Text2,
// Text3 or Text4 to the partner box holding its new text, beside the bare Qt work of the same
// keystroke (a key event into a QLineEdit whose change handler sets another QLineEdit).
//
// Usage: fendu_bench_keystroke [keystrokes per series, default 10000]
//
// The typed entries are realistic and stay inside the chosen type's range, so no notice is due;
// notices go to a recording seam and are counted, never shown. Between keystrokes the event loop
// runs (untimed), as it does between a user's keystrokes. The series take turns in blocks, so a
// drift of the machine touches all of them alike.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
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

// Connected to the partner box after the window's own handler, so it runs once that handler
// (stopped by its focus guard) has returned: the partner holds its new text.
struct PartnerProbe {
    bool armed = false;
    int changes = 0;
    Clock::time_point last;

    void Attach(QLineEdit* partner) {
        QObject::connect(partner, &QLineEdit::textChanged, partner, [this] {
            if (!armed) return;
            last = Clock::now();
            ++changes;
        });
    }
};

// One entry typed from an empty box, after choosing a type.
struct Session {
    std::size_t type;
    std::string text;
};

struct Series {
    std::string name;
    QWidget* window = nullptr;
    QLineEdit* box = nullptr;
    QLineEdit* partner = nullptr;
    PartnerProbe* probe = nullptr;
    std::function<void(std::size_t)> choose_type;  // untimed, before a session
    std::vector<Session> sessions;
    std::size_t next_session = 0;
    std::size_t next_char = 0;
    std::vector<double> us;
    int unchanged = 0;  // keystrokes after which the partner kept its text (not timed)
};

void Activate(QWidget* window, QLineEdit* box) {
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

        s.probe->changes = 0;
        s.probe->armed = true;
        const Clock::time_point start = Clock::now();
        QTest::keyClick(s.box, c);
        s.probe->armed = false;
        if (s.probe->changes > 0) {
            if (record)
                s.us.push_back(
                    std::chrono::duration<double, std::micro>(s.probe->last - start).count());
            ++done;
        } else if (record) {
            ++s.unchanged;
        }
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

}  // namespace

int main(int argc, char* argv[]) {
    const int target = argc > 1 ? ReadPositive(argv[1], 10000) : 10000;
    QApplication app(argc, argv);

    RecordingNotices notices;
    Form1 form(&notices);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form, 5000)) {
        std::fputs("keystroke: Form1 was not exposed\n", stderr);
        return 1;
    }

    auto* combo1 = form.findChild<QComboBox*>(QStringLiteral("Combo1"));
    std::array<QLineEdit*, 4> text{};
    for (int i = 0; i < 4; ++i)
        text[static_cast<std::size_t>(i)] =
            form.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1));
    std::array<QRadioButton*, 11> option{};
    for (int i = 0; i < 11; ++i)
        option[static_cast<std::size_t>(i)] =
            form.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(i + 1));
    if (combo1 == nullptr || std::find(text.begin(), text.end(), nullptr) != text.end() ||
        std::find(option.begin(), option.end(), nullptr) != option.end()) {
        std::fputs("keystroke: a control of Form1 was not found by its name\n", stderr);
        return 1;
    }

    // The bare Qt work: one box whose change handler sets another.
    QWidget bare;
    auto* layout = new QVBoxLayout(&bare);
    auto* bare_in = new QLineEdit(&bare);
    auto* bare_out = new QLineEdit(&bare);
    layout->addWidget(bare_in);
    layout->addWidget(bare_out);
    QObject::connect(bare_in, &QLineEdit::textChanged, bare_out,
                     [bare_out](const QString& t) { bare_out->setText(t); });
    bare.resize(form.size());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare, 5000)) {
        std::fputs("keystroke: the bare window was not exposed\n", stderr);
        return 1;
    }

    std::array<PartnerProbe, 5> probes;
    probes[0].Attach(bare_out);
    probes[1].Attach(text[1]);  // Text1 -> Text2
    probes[2].Attach(text[0]);  // Text2 -> Text1
    probes[3].Attach(text[3]);  // Text3 -> Text4
    probes[4].Attach(text[2]);  // Text4 -> Text3

    const auto choose_tc = [&](std::size_t type) {
        const std::string_view name = fendu::TcTypeName(fendu::kTcTypes[type]);
        const int index =
            combo1->findText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        if (combo1->currentIndex() == index) return;
        combo1->setFocus(Qt::OtherFocusReason);
        combo1->setCurrentIndex(index);
        emit combo1->activated(index);
    };
    const auto choose_rtd = [&](std::size_t type) {
        if (option[type]->isChecked()) return;
        option[type]->setFocus(Qt::OtherFocusReason);
        option[type]->click();
    };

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
    // The bare boxes get the entries of all four boxes in turn.
    std::vector<Session> mixed;
    for (int i = 0; i < kSessions; ++i)
        for (const auto& list : sessions)
            mixed.push_back({0, list[static_cast<std::size_t>(i)].text});

    const auto make = [](std::string name, QWidget* window, QLineEdit* box, QLineEdit* partner,
                         PartnerProbe* probe, std::function<void(std::size_t)> choose,
                         std::vector<Session> list) {
        Series s;
        s.name = std::move(name);
        s.window = window;
        s.box = box;
        s.partner = partner;
        s.probe = probe;
        s.choose_type = std::move(choose);
        s.sessions = std::move(list);
        return s;
    };
    std::vector<Series> series;
    series.push_back(make(
        "bare Qt work", &bare, bare_in, bare_out, &probes[0], [](std::size_t) {}, mixed));
    series.push_back(
        make("Text1 -> Text2", &form, text[0], text[1], &probes[1], choose_tc, sessions[0]));
    series.push_back(
        make("Text2 -> Text1", &form, text[1], text[0], &probes[2], choose_tc, sessions[1]));
    series.push_back(
        make("Text3 -> Text4", &form, text[2], text[3], &probes[3], choose_rtd, sessions[2]));
    series.push_back(
        make("Text4 -> Text3", &form, text[3], text[2], &probes[4], choose_rtd, sessions[3]));

    // A thermocouple type from the start: with none chosen, even emptying Text1 or Text2 brings
    // the choose-type notice.
    choose_tc(3);
    for (Series& s : series) TypeOn(s, kWarmUp, false);
    for (int done = 0; done < target; done += kBlock) {
        const int block = std::min(kBlock, target - done);
        for (Series& s : series) TypeOn(s, block, true);
    }

    std::vector<double> all;
    for (std::size_t i = 1; i < series.size(); ++i)
        all.insert(all.end(), series[i].us.begin(), series[i].us.end());

    const double bare_median = Percentile(series[0].us, 0.5);
    const double bare_p99 = Percentile(series[0].us, 0.99);
    std::string report =
        "Keystroke to partner box (" +
        std::string(
            qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toStdString()) +
        "), microseconds:\n";
    report += PadRight("series", 18) + PadLeft("keystrokes", 11) + PadLeft("median", 9) +
              PadLeft("p99", 9) + PadLeft("median/bare", 13) + PadLeft("p99/bare", 10) +
              PadLeft("p99<1ms", 9) + PadLeft("untimed", 9) + "\n";
    const auto row = [&](const std::string& name, const std::vector<double>& us, int untimed) {
        const double median = Percentile(us, 0.5);
        const double p99 = Percentile(us, 0.99);
        report += PadRight(name, 18) + PadLeft(Whole(static_cast<long long>(us.size())), 11) +
                  PadLeft(Fixed(median, 2), 9) + PadLeft(Fixed(p99, 2), 9) +
                  PadLeft(Fixed(median / bare_median, 2), 13) +
                  PadLeft(Fixed(p99 / bare_p99, 2), 10) + PadLeft(p99 < 1000.0 ? "yes" : "no", 9) +
                  PadLeft(Whole(untimed), 9) + "\n";
    };
    int unchanged = 0;
    for (std::size_t i = 1; i < series.size(); ++i) unchanged += series[i].unchanged;
    for (const Series& s : series) row(s.name, s.us, s.unchanged);
    row("all four boxes", all, unchanged);
    report +=
        "untimed: keystrokes after which the partner kept its text (a lone \"-\", a new \".\"\n"
        "or trailing zero, a value in a gap below the first segment). Notices raised: " +
        Whole(notices.count) + "\n";
    std::fputs(report.c_str(), stdout);
    if (notices.count > 0) {
        std::fputs(("keystroke: unexpected notice: " + notices.last.toStdString() + "\n").c_str(),
                   stderr);
        return 1;
    }
    return 0;
}
