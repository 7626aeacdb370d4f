// The standard functions per call against their floors, in a plain program that runs natively and
// under Node's WASI alike (bench/core/standard_wasi.sh builds and runs it there). Forward: the
// rounded value with its digit guaranteed (StandardSignal at 0.001 mV or ohm, whole degrees in)
// against the same function by double Horner's rule (HornerFloor) and the booklet's converter;
// reverse: StandardCelsius at 0.01 degree from thousandths of the unit, against three double
// Newton steps (NewtonFloor) and the booklet. Entries: 600 per type drawn uniformly over the
// standard's range and shuffled; each figure is the median over 31 rounds, the jobs taking turns,
// per entry.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "conversions.h"
#include "fendu/catalogue.h"
#include "fendu/standard.h"
#include "standard_floors.h"

namespace {

constexpr int kPerType = 600;
constexpr int kRounds = 31;

struct Entry {
    fendu::Sensor type;
    std::int64_t whole;  // degrees (forward) or thousandths of the unit (reverse)
};

struct Family {
    const char* name;
    std::vector<Entry> forward, reverse;
};

std::vector<Family> Families() {
    std::mt19937_64 rng(0x66656e6475ULL);
    Family tc{"thermocouples", {}, {}}, pt{"platinum", {}, {}}, k{"K alone", {}, {}};
    for (const fendu::Sensor& type : fendu::kSensors) {
        const std::optional<fendu::StandardFunction> standard = fendu::FindStandard(type);
        if (!standard) continue;
        std::uniform_int_distribution<std::int64_t> degrees(
            static_cast<std::int64_t>(std::ceil(standard->reverse_from)),
            static_cast<std::int64_t>(std::floor(standard->temperature.highest)));
        std::uniform_int_distribution<std::int64_t> thousandths(
            static_cast<std::int64_t>(std::ceil(standard->signal.lowest * 1000)),
            static_cast<std::int64_t>(std::floor(standard->signal.highest * 1000)));
        Family& family = std::holds_alternative<fendu::TcType>(type) ? tc : pt;
        for (int i = 0; i < kPerType; ++i) {
            const Entry forward{type, degrees(rng)}, reverse{type, thousandths(rng)};
            family.forward.push_back(forward);
            family.reverse.push_back(reverse);
            if (type == fendu::Sensor(fendu::TcType::K)) {
                k.forward.push_back(forward);
                k.reverse.push_back(reverse);
            }
        }
    }
    for (Family* f : {&tc, &pt, &k}) {
        std::shuffle(f->forward.begin(), f->forward.end(), rng);
        std::shuffle(f->reverse.begin(), f->reverse.end(), rng);
    }
    return {tc, pt, k};
}

volatile double g_sink = 0;

using Job = double (*)(const Entry&);

double Forward(const Entry& e) {
    return static_cast<double>(fendu::StandardSignal(e.type, {e.whole, 0}, {0, 0}, 3).value_or(0));
}
double Reverse(const Entry& e) {
    return static_cast<double>(fendu::StandardCelsius(e.type, {e.whole, 3}, {0, 0}, 2).value_or(0));
}
double Horner(const Entry& e) {
    return fendu::bench::HornerFloor(e.type, static_cast<double>(e.whole));
}
double Newton(const Entry& e) {
    return fendu::bench::NewtonFloor(e.type, static_cast<double>(e.whole) / 1000);
}
double BookletForward(const Entry& e) {
    const fendu::Results r =
        fendu::Convert(e.type, fendu::Direction::kForward, static_cast<double>(e.whole));
    return r.results.empty() ? 0 : r.results[0].cut;
}
double BookletReverse(const Entry& e) {
    const fendu::Results r =
        fendu::Convert(e.type, fendu::Direction::kReverse, static_cast<double>(e.whole) / 1000);
    return r.results.empty() ? 0 : r.results[0].cut;
}

// Nanoseconds per entry of each job, medians over the rounds, the jobs taking turns.
std::vector<double> Time(const std::vector<Entry>& entries, const std::vector<Job>& jobs) {
    std::vector<std::vector<double>> samples(jobs.size());
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            const std::size_t job = (j + static_cast<std::size_t>(round)) % jobs.size();
            const auto start = std::chrono::steady_clock::now();
            double sum = 0;
            for (const Entry& e : entries) sum += jobs[job](e);
            const auto end = std::chrono::steady_clock::now();
            g_sink = g_sink + sum;
            samples[job].push_back(std::chrono::duration<double, std::nano>(end - start).count() /
                                   static_cast<double>(entries.size()));
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& s : samples) {
        std::sort(s.begin(), s.end());
        medians.push_back(s[s.size() / 2]);
    }
    return medians;
}

}  // namespace

int main() {
    std::printf("%-16s %-8s %10s %10s %7s %10s %7s\n", "entries", "way", "standard", "floor",
                "ratio", "booklet", "ratio");
    for (const Family& family : Families()) {
        const std::vector<double> f = Time(family.forward, {Forward, Horner, BookletForward});
        const std::vector<double> r = Time(family.reverse, {Reverse, Newton, BookletReverse});
        std::printf("%-16s %-8s %10.1f %10.1f %7.2f %10.1f %7.2f\n", family.name, "forward", f[0],
                    f[1], f[0] / f[1], f[2], f[0] / f[2]);
        std::printf("%-16s %-8s %10.1f %10.1f %7.2f %10.1f %7.2f\n", family.name, "reverse", r[0],
                    r[1], r[0] / r[1], r[2], r[0] / r[2]);
    }
    std::printf(
        "floor: forward the same function by double Horner's rule, reverse three double "
        "Newton steps; ns per entry, medians of %d rounds\n",
        kRounds);
    return 0;
}
