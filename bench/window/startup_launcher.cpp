// Start-up and peak memory of the window beside a minimal window of the same size.
//
// Usage: fendu_bench_startup <window program> <minimal program> [runs] [label]
//
// Each run starts a program with posix_spawn and takes the time from just before the spawn to the
// first-paint timestamp the program prints (both CLOCK_MONOTONIC), and its peak resident memory
// from wait4's ru_maxrss. The two programs take turns, alternating which goes first, after one
// unmeasured run of each. Prints the medians and their ratios.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text.h"

extern char** environ;

namespace {

using fendu::bench::Fixed;
using fendu::bench::PadLeft;
using fendu::bench::PadRight;
using fendu::bench::ReadPositive;
using fendu::bench::Whole;

constexpr int kTimeoutMs = 30'000;

long long MonotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

struct Sample {
    double startup_ms = 0;
    double maxrss_kb = 0;
    int width = 0;
    int height = 0;
};

// The number after `key ` in the line, or none.
std::optional<long long> Field(std::string_view line, std::string_view key) {
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const char* p = line.data() + at + key.size();
    const char* end = line.data() + line.size();
    while (p < end && *p == ' ') ++p;
    long long value = 0;
    const auto res = std::from_chars(p, end, value);
    if (res.ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<Sample> RunOnce(const std::vector<std::string>& argv_strings) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (const std::string& s : argv_strings) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const long long start = MonotonicNanoseconds();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fputs(("startup: cannot start " + argv_strings[0] + "\n").c_str(), stderr);
        return std::nullopt;
    }

    std::string output;
    bool timed_out = false;
    for (;;) {
        pollfd pfd{out[0], POLLIN, 0};
        const int ready = poll(&pfd, 1, kTimeoutMs);
        if (ready == 0) {
            timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        if (ready < 0 && errno == EINTR) continue;
        char buf[512];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        output.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (timed_out) {
        std::fputs(("startup: " + argv_strings[0] + " did not paint in time\n").c_str(), stderr);
        return std::nullopt;
    }

    const auto painted = Field(output, "first-paint");
    const std::size_t size_at = output.find("size ");
    if (!painted || size_at == std::string::npos) {
        std::fputs(("startup: no first-paint line from " + argv_strings[0] + "\n").c_str(), stderr);
        return std::nullopt;
    }
    Sample s;
    s.startup_ms = static_cast<double>(*painted - start) / 1e6;
    s.maxrss_kb = static_cast<double>(usage.ru_maxrss);
    const char* p = output.data() + size_at + 5;
    const char* end = output.data() + output.size();
    auto res = std::from_chars(p, end, s.width);
    if (res.ptr < end && *res.ptr == 'x') std::from_chars(res.ptr + 1, end, s.height);
    return s;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: fendu_bench_startup <window program> <minimal program> [runs] [label]\n",
                   stderr);
        return 2;
    }
    const std::string form = argv[1];
    const std::string minimal = argv[2];
    const int runs = argc > 3 ? ReadPositive(argv[3], 25) : 25;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string label = argc > 4 ? argv[4] : (platform != nullptr ? platform : "default");

    // Unmeasured first runs: warm the page cache, and learn the window's size.
    const auto first = RunOnce({form});
    if (!first) return 1;
    const std::vector<std::string> form_cmd = {form};
    const std::vector<std::string> minimal_cmd = {minimal, Whole(first->width),
                                                  Whole(first->height)};
    if (!RunOnce(minimal_cmd)) return 1;

    std::vector<double> form_ms, form_kb, minimal_ms, minimal_kb;
    for (int i = 0; i < runs; ++i) {
        const bool form_first = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool is_form = (k == 0) == form_first;
            const auto s = RunOnce(is_form ? form_cmd : minimal_cmd);
            if (!s) return 1;
            (is_form ? form_ms : minimal_ms).push_back(s->startup_ms);
            (is_form ? form_kb : minimal_kb).push_back(s->maxrss_kb);
        }
    }

    const double fm = Median(form_ms), mm = Median(minimal_ms);
    const double fk = Median(form_kb), mk = Median(minimal_kb);
    std::string report;
    report += "Start-up to first paint and peak resident memory (" + label + "), medians of " +
              Whole(runs) + " runs each, window " + Whole(first->width) + "x" +
              Whole(first->height) + ":\n";
    report += PadRight("", 16) + PadLeft("first paint ms", 16) + PadLeft("peak RSS MiB", 14) + "\n";
    report +=
        PadRight("Form1", 16) + PadLeft(Fixed(fm, 2), 16) + PadLeft(Fixed(fk / 1024, 2), 14) + "\n";
    report += PadRight("minimal window", 16) + PadLeft(Fixed(mm, 2), 16) +
              PadLeft(Fixed(mk / 1024, 2), 14) + "\n";
    report += PadRight("ratio", 16) + PadLeft(Fixed(fm / mm, 2), 16) +
              PadLeft(Fixed(fk / mk, 2), 14) + "\n";
    std::fputs(report.c_str(), stdout);
    return 0;
}
