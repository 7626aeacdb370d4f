// Start-up and peak memory of the window beside its floor, a plain Qt window that paints the same
// pixels, and beside a window of the same size showing five Chinese labels in the same two font
// families and an empty window of that size.
//
// Usage: fendu_bench_startup <window program> <floor program> [runs] [label]
//
// The floor program is fendu_bench_startup_floor, run with "same", "labels" and "empty".
//
// Each run starts a program with posix_spawn and takes the time from just before the spawn to the
// first-paint timestamp the program prints (both CLOCK_MONOTONIC), and its peak resident memory
// from wait4's ru_maxrss. The programs take turns, each round in another order, after one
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
        std::fputs("usage: fendu_bench_startup <window program> <floor program> [runs] [label]\n",
                   stderr);
        return 2;
    }
    const int runs = argc > 3 ? ReadPositive(argv[3], 25) : 25;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string label = argc > 4 ? argv[4] : (platform != nullptr ? platform : "default");

    // Unmeasured first runs: warm the page cache, and learn the window's size.
    const auto first = RunOnce({argv[1]});
    if (!first) return 1;
    const std::string width = Whole(first->width), height = Whole(first->height);
    struct Program {
        std::string name;
        std::vector<std::string> command;
        std::vector<double> ms, kb;
    };
    std::vector<Program> programs = {{"Form1", {argv[1]}, {}, {}},
                                     {"same pixels", {argv[2], width, height, "same"}, {}, {}},
                                     {"Chinese labels", {argv[2], width, height, "labels"}, {}, {}},
                                     {"empty window", {argv[2], width, height, "empty"}, {}, {}}};
    for (std::size_t p = 1; p < programs.size(); ++p) {
        if (!RunOnce(programs[p].command)) return 1;
    }

    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(k + static_cast<std::size_t>(i)) % programs.size()];
            const auto s = RunOnce(program.command);
            if (!s) return 1;
            program.ms.push_back(s->startup_ms);
            program.kb.push_back(s->maxrss_kb);
        }
    }

    const double form_ms = Median(programs[0].ms), form_kb = Median(programs[0].kb);
    std::string report = "Start-up to first paint and peak resident memory (" + label +
                         "), medians of " + Whole(runs) + " runs each, window " + width + "x" +
                         height + ":\n";
    report += PadRight("", 16) + PadLeft("first paint ms", 16) + PadLeft("peak RSS MiB", 14) +
              PadLeft("Form1/this", 12) + PadLeft("memory", 8) + "\n";
    for (const Program& program : programs) {
        const double ms = Median(program.ms), kb = Median(program.kb);
        report += PadRight(program.name, 16) + PadLeft(Fixed(ms, 2), 16) +
                  PadLeft(Fixed(kb / 1024, 2), 14) +
                  (&program == &programs[0]
                       ? std::string()
                       : PadLeft(Fixed(form_ms / ms, 2), 12) + PadLeft(Fixed(form_kb / kb, 2), 8)) +
                  "\n";
    }
    report +=
        "Floor: the same pixels in plain Qt; the Chinese labels are any window's five\n"
        "captions, the empty window draws no text and loads no font.\n";
    std::fputs(report.c_str(), stdout);
    return 0;
}
