// Cost of a standard conversion (fendu/standard.h) beside a booklet one, number to number: the
// booklet's converter over its segment rows (core/src/conversions.h) against the standard
// function rounded to its places, with the digit guaranteed. Both take the same entries, whole
// degrees or thousandths of the unit drawn uniformly over the span both accept, shuffled; the
// figures are per entry, medians of repetitions. The summary also counts how often a rounding
// had to be settled exactly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "arguments.h"
#include "conversions.h"
#include "fendu/catalogue.h"
#include "fendu/standard.h"
#include "median_reporter.h"
#include "standard_internal.h"
#include "text.h"

namespace {

using fendu::bench::Fixed;
using fendu::bench::PadLeft;
using fendu::bench::PadRight;
using fendu::bench::Whole;

constexpr int kPerType = 600;
constexpr std::uint64_t kSeed = 0x66656e6475ULL;

struct Entry {
    fendu::Sensor type;
    std::int64_t whole;  // degrees (forward) or thousandths (reverse)
};

struct Inputs {
    std::vector<Entry> tc_forward, tc_reverse, pt_forward, pt_reverse;
};

// Entries over the span both families accept, drawn uniformly and shuffled.
Inputs MakeInputs() {
    std::mt19937_64 rng(kSeed);
    Inputs in;
    for (const fendu::Sensor& type : fendu::kSensors) {
        const std::optional<fendu::StandardFunction> standard = fendu::FindStandard(type);
        if (!standard) continue;
        const fendu::TypeInfo& booklet = fendu::TypeData(type);
        const bool tc = std::holds_alternative<fendu::TcType>(type);
        const double t_lo = std::max(booklet.temperature.lowest, standard->reverse_from);
        const double t_hi = std::min(booklet.temperature.highest, standard->temperature.highest);
        const double s_lo =
            std::max(std::max(booklet.signal.lowest, 0.001), standard->signal.lowest);
        const double s_hi = std::min(booklet.signal.highest, standard->signal.highest);
        std::uniform_int_distribution<std::int64_t> degrees(std::llround(std::ceil(t_lo)),
                                                            std::llround(std::floor(t_hi)));
        std::uniform_int_distribution<std::int64_t> thousandths(
            std::llround(std::ceil(s_lo * 1000)), std::llround(std::floor(s_hi * 1000)));
        for (int i = 0; i < kPerType; ++i) {
            (tc ? in.tc_forward : in.pt_forward).push_back({type, degrees(rng)});
            (tc ? in.tc_reverse : in.pt_reverse).push_back({type, thousandths(rng)});
        }
    }
    for (auto* entries : {&in.tc_forward, &in.tc_reverse, &in.pt_forward, &in.pt_reverse})
        std::shuffle(entries->begin(), entries->end(), rng);
    return in;
}

const Inputs& TheInputs() {
    static const Inputs inputs = MakeInputs();
    return inputs;
}

std::map<std::string, double>& Items() {
    static std::map<std::string, double> items;
    return items;
}

void Booklet(benchmark::State& state, const std::vector<Entry>* entries,
             fendu::Direction direction) {
    for (auto _ : state) {
        for (const Entry& e : *entries) {
            const double x = direction == fendu::Direction::kForward
                                 ? static_cast<double>(e.whole)
                                 : static_cast<double>(e.whole) / 1000;
            benchmark::DoNotOptimize(fendu::Convert(e.type, direction, x));
        }
    }
}

void Standard(benchmark::State& state, const std::vector<Entry>* entries,
              fendu::Direction direction) {
    for (auto _ : state) {
        for (const Entry& e : *entries) {
            if (direction == fendu::Direction::kForward)
                benchmark::DoNotOptimize(fendu::StandardSignalThousandths(e.type, e.whole * 100));
            else
                benchmark::DoNotOptimize(fendu::StandardCelsiusHundredths(e.type, e.whole));
        }
    }
}

struct Job {
    const char* name;
    const std::vector<Entry>* entries;
    fendu::Direction direction;
};

std::vector<Job> Jobs() {
    const Inputs& in = TheInputs();
    return {{"thermocouple forward", &in.tc_forward, fendu::Direction::kForward},
            {"thermocouple reverse", &in.tc_reverse, fendu::Direction::kReverse},
            {"platinum forward", &in.pt_forward, fendu::Direction::kForward},
            {"platinum reverse", &in.pt_reverse, fendu::Direction::kReverse}};
}

class RatioReporter : public fendu::bench::MedianReporter {
public:
    RatioReporter() : MedianReporter(Items()) {}

    void PrintSummary(long long settled, long long conversions) const {
        std::string out =
            "\nStandard against booklet, per entry (median, ns), same run: the booklet's\n"
            "converter over its rows, the standard function rounded with its digit guaranteed.\n";
        out += PadRight("conversion", 24) + PadLeft("standard", 10) + PadLeft("booklet", 10) +
               PadLeft("ratio", 8) + "\n";
        for (const Job& job : Jobs()) {
            const double standard = Get(std::string(job.name) + "/standard");
            const double booklet = Get(std::string(job.name) + "/booklet");
            out += PadRight(job.name, 24) + PadLeft(Fixed(standard, 1), 10) +
                   PadLeft(Fixed(booklet, 1), 10) + PadLeft(Fixed(standard / booklet, 2), 8) + "\n";
        }
        out += "Settled exactly: " + Whole(settled) + " boundary decisions in " +
               Whole(conversions) + " standard conversions of these entries.\n";
        std::fputs(out.c_str(), stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    fendu::bench::Arguments args(argc, argv);

    long long settled_total = 0;
    long long conversions = 0;
    for (const Job& job : Jobs()) {
        for (const Entry& e : *job.entries) {
            int settled = 0;
            if (job.direction == fendu::Direction::kForward)
                fendu::standard::SignalThousandths(e.type, e.whole * 100, 0, &settled);
            else
                fendu::standard::CelsiusHundredths(e.type, e.whole, 0, &settled);
            settled_total += settled;
            ++conversions;
        }
        const auto items = static_cast<double>(job.entries->size());
        const std::string name = job.name;
        Items()[name + "/standard"] = items;
        Items()[name + "/booklet"] = items;
        benchmark::RegisterBenchmark((name + "/standard").c_str(), Standard, job.entries,
                                     job.direction);
        benchmark::RegisterBenchmark((name + "/booklet").c_str(), Booklet, job.entries,
                                     job.direction);
    }
    benchmark::Initialize(args.count(), args.values());
    if (benchmark::ReportUnrecognizedArguments(*args.count(), args.values())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary(settled_total, conversions);
    benchmark::Shutdown();
    return 0;
}
