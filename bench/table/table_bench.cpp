// fendu-table: every table of every type at its finest step, built in memory exactly as the program
// builds its output (command line, every cell through the box's core call, the layout), beside
// writing the same number of lines of eleven numbers each with std::to_chars alone. Medians of
// runs that take turns with the baseline. Given the program, also the time from starting it to
// its exit, for every command line of a group one after another, the output going to /dev/null.
// Last, the K table reversed at 0.001 mV from the booklet and from the standard.
//
//   fendu_bench_table [runs [fendu-table]]     runs: default 9
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "text.h"

extern char** environ;

namespace {

using fendu::bench::Fixed;
using fendu::bench::PadLeft;
using fendu::bench::PadRight;
using fendu::bench::Whole;

// One group of tables: every type of a family in one direction, at its finest step.
struct Group {
    const char* name;
    std::vector<std::vector<std::string_view>> command_lines;
};

std::vector<Group> Groups() {
    const std::vector<std::string_view> thermocouples = {"S", "R", "B", "K", "N", "E", "J", "T"};
    const std::vector<std::string_view> rtds = {"Pt10", "Pt100", "Pt1000", "Cu10",  "Cu50", "Cu100",
                                                "BA1",  "BA2",   "G53",    "Pt500", "Pt800"};
    const auto group = [](const char* name, const std::vector<std::string_view>& types,
                          std::vector<std::string_view> options) {
        Group g{name, {}};
        for (std::string_view type : types) {
            std::vector<std::string_view> args = {type};
            args.insert(args.end(), options.begin(), options.end());
            g.command_lines.push_back(args);
        }
        return g;
    };
    return {
        group("thermocouples, 1 degC", thermocouples, {}),
        group("RTDs, 0.1 degC", rtds, {"--step", "0.1"}),
        group("thermocouples reversed, 0.001 mV", thermocouples, {"--reverse", "--step", "0.001"}),
        group("RTDs reversed, 0.01 ohm", rtds, {"--reverse", "--step", "0.01"})};
}

// The booklet's K table reversed at 0.001 mV beside the standard's, whose every cell solves the
// standard's function for its temperature; not part of the total above.
std::vector<Group> StandardGroups() {
    return {{"K reversed, 0.001 mV, booklet", {{"K", "--reverse", "--step", "0.001"}}},
            {"K reversed, 0.001 mV, --standard",
             {{"K", "--standard", "--reverse", "--step", "0.001"}}}};
}

struct Output {
    std::size_t lines = 0;
    std::size_t bytes = 0;
};

// What the program does for each command line, up to the text it writes.
Output Tables(const Group& group) {
    Output out;
    for (const auto& args : group.command_lines) {
        const fendu::table::Invocation invocation = fendu::table::ParseCommandLine(args);
        const std::string text = fendu::table::Render(invocation.table, invocation.format);
        out.lines += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        out.bytes += text.size();
    }
    return out;
}

// The same number of lines, each eleven numbers written with std::to_chars, built in memory.
Output ToCharsAlone(std::size_t lines) {
    std::string text;
    std::array<char, 32> buffer{};
    for (std::size_t i = 0; i < lines; ++i) {
        for (std::size_t j = 0; j < 11; ++j) {
            const double value = static_cast<double>(i * 10 + j) * 0.001;
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::fixed, 3);
            text.append(2, ' ').append(buffer.data(), result.ptr);
        }
        text += '\n';
    }
    return {lines, text.size()};
}

template <typename Work>
double Seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the program once for each command line of the group; false if one of them fails.
bool RunProgram(const char* program, const Group& group) {
    for (const auto& args : group.command_lines) {
        std::vector<std::string> strings = {program};
        strings.insert(strings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : strings) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            return false;
    }
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? fendu::bench::ReadPositive(argv[1], 9) : 9;
    const char* program = argc > 2 ? argv[2] : nullptr;
    std::string report = "fendu-table: every table of every type at its finest step (median of " +
                         Whole(runs) + " runs, ms)\n";
    report += PadRight("tables", 34) + PadLeft("lines", 9) + PadLeft("MiB", 6) +
              PadLeft("in memory", 11) + PadLeft("to_chars", 10) + PadLeft("ratio", 7) +
              (program ? PadLeft("program", 9) : "") + "\n";
    double all_tables = 0.0;
    double all_baseline = 0.0;
    double all_program = 0.0;
    // One row of the report: the group's medians, added to the totals.
    const auto measure = [&](const Group& group, double& tables_total, double& baseline_total,
                             double& program_total) {
        std::vector<double> tables;
        std::vector<double> baseline;
        std::vector<double> runs_of_program;
        Output output;
        std::size_t baseline_bytes = 0;
        for (int run = 0; run < runs; ++run) {
            tables.push_back(Seconds([&] { output = Tables(group); }));
            baseline.push_back(
                Seconds([&] { baseline_bytes += ToCharsAlone(output.lines).bytes; }));
            if (program) {
                bool ok = true;
                runs_of_program.push_back(Seconds([&] { ok = RunProgram(program, group); }));
                if (!ok) {
                    std::fprintf(stderr, "fendu_bench_table: %s failed\n", program);
                    return false;
                }
            }
        }
        if (baseline_bytes == 0) return false;  // keeps the baseline's work observable
        const double t = Median(tables);
        const double b = Median(baseline);
        tables_total += t;
        baseline_total += b;
        report += PadRight(group.name, 34) +
                  PadLeft(Whole(static_cast<long long>(output.lines)), 9) +
                  PadLeft(Fixed(static_cast<double>(output.bytes) / 1048576.0, 1), 6) +
                  PadLeft(Fixed(t * 1000.0, 1), 11) + PadLeft(Fixed(b * 1000.0, 1), 10) +
                  PadLeft(Fixed(t / b, 1), 7);
        if (program) {
            program_total += Median(runs_of_program);
            report += PadLeft(Fixed(Median(runs_of_program) * 1000.0, 1), 9);
        }
        report += "\n";
        return true;
    };
    for (const Group& group : Groups())
        if (!measure(group, all_tables, all_baseline, all_program)) return 1;
    report += PadRight("all", 49) + PadLeft(Fixed(all_tables * 1000.0, 1), 11) +
              PadLeft(Fixed(all_baseline * 1000.0, 1), 10) +
              PadLeft(Fixed(all_tables / all_baseline, 1), 7) +
              (program ? PadLeft(Fixed(all_program * 1000.0, 1), 9) : "") + "\n";
    double unused = 0.0;
    for (const Group& group : StandardGroups())
        if (!measure(group, unused, unused, unused)) return 1;
    std::fwrite(report.data(), 1, report.size(), stdout);
    return 0;
}
