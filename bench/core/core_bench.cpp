// Cost of the four entry boxes of the core and of the number text path, each beside its floor in
// the same run: an implementation that gives the same text with the least work (floors.h),
// checked against the core on every entry of a sweep before anything is timed. The
// reference-style implementations (reference.h) run beside them as a peer. Every benchmark walks a
// precomputed array of realistic entries, spread over every type and every segment and shuffled,
// and the figures are per entry. The summary at the end gives each one as a ratio of medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arguments.h"
#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "floors.h"
#include "inputs.h"
#include "median_reporter.h"
#include "reference.h"
#include "text.h"

namespace {

using fendu::RtdType;
using fendu::TcType;
using fendu::bench::Draw;
using fendu::bench::Fixed;
using fendu::bench::kRtdCelsius;
using fendu::bench::kRtdOhms;
using fendu::bench::kTcDegrees;
using fendu::bench::kTcMillivolts;
using fendu::bench::PadLeft;
using fendu::bench::PadRight;

// ---- inputs ------------------------------------------------------------------------------------

constexpr int kPerType = 600;
constexpr std::uint64_t kSeed = 0x66656e6475ULL;

struct TcInput {
    TcType type;
    std::string text;
};

struct RtdInput {
    RtdType type;
    std::string text;
};

struct Entry {
    std::string text;  // what was typed
    bool whole;        // read as a whole number (the Celsius box of the thermocouple pair)
    double result;     // the cut result shown in the partner box
    fendu::Pattern pattern;
};

struct Inputs {
    std::vector<TcInput> tc_celsius;
    std::vector<TcInput> tc_emf;
    std::vector<RtdInput> rtd_celsius;
    std::vector<RtdInput> rtd_ohms;
    std::vector<Entry> entries;
    // Only the segments that invert their forward rows: E, T, N and B at their low end, BA1 from
    // 63.986 ohms.
    std::vector<TcInput> tc_inverse;
    std::vector<RtdInput> rtd_inverse;
};

Inputs MakeInputs() {
    std::mt19937_64 rng(kSeed);
    Inputs in;
    for (TcType type : fendu::kTcTypes) {
        const auto i = static_cast<std::size_t>(type);
        for (int k = 0; k < kPerType; ++k) {
            const double t = Draw(rng, kTcDegrees[i], 1.0);
            in.tc_celsius.push_back({type, Fixed(t, 0)});
            const double mv = Draw(rng, kTcMillivolts[i], 1000.0);
            in.tc_emf.push_back({type, Fixed(mv, 3)});
            in.entries.push_back({Fixed(t, 0), true, mv, fendu::Pattern::kThousandths});
            in.entries.push_back({Fixed(mv, 3), false, Draw(rng, kTcDegrees[i], 100.0),
                                  fendu::Pattern::kHundredths});
        }
    }
    for (RtdType type : fendu::kRtdTypes) {
        const auto i = static_cast<std::size_t>(type);
        for (int k = 0; k < kPerType; ++k) {
            const double t = Draw(rng, kRtdCelsius[i], 10.0);
            in.rtd_celsius.push_back({type, Fixed(t, 1)});
            const double r = Draw(rng, kRtdOhms[i], 1000.0);
            in.rtd_ohms.push_back({type, Fixed(r, 3)});
            in.entries.push_back(
                {Fixed(t, 1), false, Draw(rng, kRtdOhms[i], 1000.0), fendu::Pattern::kThousandths});
            in.entries.push_back({Fixed(r, 3), false, Draw(rng, kRtdCelsius[i], 100.0),
                                  fendu::Pattern::kThousandths});
        }
    }
    std::shuffle(in.tc_celsius.begin(), in.tc_celsius.end(), rng);
    std::shuffle(in.tc_emf.begin(), in.tc_emf.end(), rng);
    std::shuffle(in.rtd_celsius.begin(), in.rtd_celsius.end(), rng);
    std::shuffle(in.rtd_ohms.begin(), in.rtd_ohms.end(), rng);
    std::shuffle(in.entries.begin(), in.entries.end(), rng);

    // Drawn from a generator of their own, so that the inputs above stay as they were.
    std::mt19937_64 inverse_rng(kSeed + 1);
    constexpr std::array<std::pair<TcType, fendu::bench::Span>, 4> kInverseMillivolts = {{
        {TcType::E, {-9.835, 0}},
        {TcType::T, {-6.258, 0}},
        {TcType::N, {-3.99, 2.774}},
        {TcType::B, {0.001, 0.43}},
    }};
    for (const auto& [type, span] : kInverseMillivolts) {
        for (int k = 0; k < kPerType; ++k)
            in.tc_inverse.push_back({type, Fixed(Draw(inverse_rng, span, 1000.0), 3)});
    }
    for (int k = 0; k < kPerType; ++k) {
        const double r = Draw(inverse_rng, {63.986, 153.294}, 1000.0);
        in.rtd_inverse.push_back({RtdType::BA1, Fixed(r, 3)});
    }
    std::shuffle(in.tc_inverse.begin(), in.tc_inverse.end(), inverse_rng);
    return in;
}

const Inputs& TheInputs() {
    static const Inputs inputs = MakeInputs();
    return inputs;
}

// ---- the floors show what the core shows --------------------------------------------------------

using fendu::bench::Shown;

Shown ShownBy(const fendu::BoxUpdate& update) {
    switch (update.kind) {
        case fendu::BoxUpdate::Kind::kOutOfRange:
            return {true, {}};
        case fendu::BoxUpdate::Kind::kWrite:
            return {false, update.writes.back().text};
        case fendu::BoxUpdate::Kind::kNothing:
            break;
    }
    return {};
}

// Every entry a user types in the steps of the benchmark's entries, over each type's range and a
// little beyond it: whole degrees, thousandths of a millivolt, hundredths of a degree and
// thousandths of an ohm, and the empty entry. Every segment bound is such an entry. Returns the
// number of entries compared, or prints the first disagreement and returns -1.
long long CompareFloorsWithBoxes() {
    namespace fb = fendu::bench;
    long long compared = 0;
    std::string failure;
    const auto check = [&](const char* box, std::string_view type, const std::string& text,
                           const Shown& core, const Shown& floor) {
        ++compared;
        if (core == floor || !failure.empty()) return;
        const auto said = [](const Shown& s) {
            return s.out_of_range ? std::string("out of range") : '"' + s.text + '"';
        };
        failure = std::string(box) + " " + std::string(type) + " \"" + text +
                  "\": the core shows " + said(core) + ", the floor " + said(floor);
    };
    // Every multiple of 1/per_unit from a little below the range to a little above it, as text.
    const auto sweep = [](double lo, double hi, int decimals, auto&& visit) {
        const double per_unit = std::pow(10.0, decimals);
        const auto first = static_cast<long long>(std::floor(lo * per_unit)) - 2;
        const auto last = static_cast<long long>(std::ceil(hi * per_unit)) + 2;
        for (long long k = first; k <= last; ++k)
            visit(Fixed(static_cast<double>(k) / per_unit, decimals));
    };
    for (TcType type : fendu::kTcTypes) {
        const fendu::TypeInfo& info = fendu::kTcTypeInfo[static_cast<std::size_t>(type)];
        sweep(info.temperature.lowest, info.temperature.highest, 0, [&](const std::string& text) {
            check("CelsiusToEmf", info.name, text, ShownBy(fendu::CelsiusToEmf(type, text)),
                  fb::FloorCelsiusToEmf(type, text));
        });
        sweep(info.signal.lowest, info.signal.highest, 3, [&](const std::string& text) {
            check("EmfToCelsius", info.name, text, ShownBy(fendu::EmfToCelsius(type, text)),
                  fb::FloorEmfToCelsius(type, text));
        });
    }
    for (RtdType type : fendu::kRtdTypes) {
        const fendu::TypeInfo& info = fendu::kRtdTypeInfo[static_cast<std::size_t>(type)];
        const auto celsius = [&](const std::string& text) {
            check("CelsiusToOhms", info.name, text, ShownBy(fendu::CelsiusToOhms(type, text)),
                  fb::FloorCelsiusToOhms(type, text));
        };
        const auto ohms = [&](const std::string& text) {
            check("OhmsToCelsius", info.name, text, ShownBy(fendu::OhmsToCelsius(type, text)),
                  fb::FloorOhmsToCelsius(type, text));
        };
        sweep(info.temperature.lowest, info.temperature.highest, 2, celsius);
        sweep(info.signal.lowest, info.signal.highest, 3, ohms);
        celsius("");
        ohms("");
    }
    if (failure.empty()) return compared;
    std::fputs(("core bench: " + failure + "\n").c_str(), stderr);
    return -1;
}

// ---- benchmarks --------------------------------------------------------------------------------

// Items per iteration of every registered benchmark, for the summary.
std::map<std::string, double>& ItemsPerIteration() {
    static std::map<std::string, double> items;
    return items;
}

template <typename Fn>
void Register(const std::string& name, std::size_t items, Fn fn) {
    ItemsPerIteration()[name] = static_cast<double>(items);
    benchmark::RegisterBenchmark(name.c_str(), [fn, items](benchmark::State& state) {
        for (auto _ : state) fn();
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items));
    })->Unit(benchmark::kMicrosecond);
}

// One benchmark that converts every input of the array once per iteration.
template <typename Input, typename Convert>
void RegisterWalk(const std::string& name, const std::vector<Input>& inputs, Convert convert) {
    Register(name, inputs.size(), [&inputs, convert] {
        for (const Input& x : inputs) {
            auto result = convert(x);
            benchmark::DoNotOptimize(result);
        }
    });
}

void RegisterBoxes() {
    namespace fb = fendu::bench;
    const Inputs& in = TheInputs();
    using Tc = TcInput;
    using Rtd = RtdInput;

    // clang-format off
    RegisterWalk("CelsiusToEmf/core", in.tc_celsius, [](const Tc& x) { return fendu::CelsiusToEmf(x.type, x.text); });
    RegisterWalk("CelsiusToEmf/floor", in.tc_celsius, [](const Tc& x) { return fb::FloorCelsiusToEmf(x.type, x.text); });
    RegisterWalk("CelsiusToEmf/reference", in.tc_celsius, [](const Tc& x) { return fb::ReferenceCelsiusToEmf(x.type, x.text); });

    RegisterWalk("EmfToCelsius/core", in.tc_emf, [](const Tc& x) { return fendu::EmfToCelsius(x.type, x.text); });
    RegisterWalk("EmfToCelsius/floor", in.tc_emf, [](const Tc& x) { return fb::FloorEmfToCelsius(x.type, x.text); });
    RegisterWalk("EmfToCelsius/reference", in.tc_emf, [](const Tc& x) { return fb::ReferenceEmfToCelsius(x.type, x.text); });

    RegisterWalk("CelsiusToOhms/core", in.rtd_celsius, [](const Rtd& x) { return fendu::CelsiusToOhms(x.type, x.text); });
    RegisterWalk("CelsiusToOhms/floor", in.rtd_celsius, [](const Rtd& x) { return fb::FloorCelsiusToOhms(x.type, x.text); });
    RegisterWalk("CelsiusToOhms/reference", in.rtd_celsius, [](const Rtd& x) { return fb::ReferenceCelsiusToOhms(x.type, x.text); });

    RegisterWalk("OhmsToCelsius/core", in.rtd_ohms, [](const Rtd& x) { return fendu::OhmsToCelsius(x.type, x.text); });
    RegisterWalk("OhmsToCelsius/floor", in.rtd_ohms, [](const Rtd& x) { return fb::FloorOhmsToCelsius(x.type, x.text); });
    RegisterWalk("OhmsToCelsius/reference", in.rtd_ohms, [](const Rtd& x) { return fb::ReferenceOhmsToCelsius(x.type, x.text); });

    RegisterWalk("EmfToCelsius, inverting rows/core", in.tc_inverse, [](const Tc& x) { return fendu::EmfToCelsius(x.type, x.text); });
    RegisterWalk("EmfToCelsius, inverting rows/floor", in.tc_inverse, [](const Tc& x) { return fb::FloorEmfToCelsius(x.type, x.text); });
    RegisterWalk("OhmsToCelsius, BA1 inverse/core", in.rtd_inverse, [](const Rtd& x) { return fendu::OhmsToCelsius(x.type, x.text); });
    RegisterWalk("OhmsToCelsius, BA1 inverse/floor", in.rtd_inverse, [](const Rtd& x) { return fb::FloorOhmsToCelsius(x.type, x.text); });
    // clang-format on
}

void RegisterNumberText() {
    const Inputs& in = TheInputs();

    // What the window does per entry: the numeric test, the text to number, the general text of
    // the result and its display pattern.
    Register("NumberText/core", in.entries.size(), [&in] {
        for (const auto& e : in.entries) {
            bool numeric = fendu::IsNumeric(e.text);
            benchmark::DoNotOptimize(numeric);
            if (e.whole) {
                auto n = fendu::TextToWholeNumber(e.text);
                benchmark::DoNotOptimize(n);
            } else {
                auto v = fendu::TextToDouble(e.text);
                benchmark::DoNotOptimize(v);
            }
            std::string general = fendu::GeneralText(e.result);
            std::string shown = fendu::FormatWithPattern(general, e.pattern);
            benchmark::DoNotOptimize(shown.data());
            benchmark::ClobberMemory();
        }
    });
    // The standard library alone: read the entry, write the result with the pattern's decimals.
    Register("NumberText/from_chars+to_chars", in.entries.size(), [&in] {
        for (const auto& e : in.entries) {
            double v = 0.0;
            const auto parsed = std::from_chars(e.text.data(), e.text.data() + e.text.size(), v);
            benchmark::DoNotOptimize(v);
            benchmark::DoNotOptimize(parsed.ptr);
            std::array<char, 32> buf;
            const int decimals = e.pattern == fendu::Pattern::kThousandths ? 3 : 2;
            const auto written = std::to_chars(buf.data(), buf.data() + buf.size(), e.result,
                                               std::chars_format::fixed, decimals);
            benchmark::DoNotOptimize(buf.data());
            benchmark::DoNotOptimize(written.ptr);
            benchmark::ClobberMemory();
        }
    });
}

// ---- the summary -------------------------------------------------------------------------------

// Prints as the console reporter does and keeps the median of every benchmark.
class RatioReporter : public fendu::bench::MedianReporter {
public:
    RatioReporter() : MedianReporter(ItemsPerIteration()) {}

    void PrintSummary(long long compared) const {
        std::string out =
            "\nPer entry (median, ns) and ratios, same run. Floor: the same text with the least\n"
            "work (checked on " +
            fendu::bench::Whole(compared) +
            " entries before timing): std::from_chars, the one row's\n"
            "polynomial and the cut, std::to_chars. Reference style: a peer, not a floor.\n";
        out += PadRight("entry box", 28) + PadLeft("core", 10) + PadLeft("floor", 10) +
               PadLeft("reference", 10) + PadLeft("core/floor", 11) + PadLeft("core/ref", 11) +
               "\n";
        for (const char* job : {"CelsiusToEmf", "EmfToCelsius", "CelsiusToOhms", "OhmsToCelsius"}) {
            const double core = Get(std::string(job) + "/core");
            const double floor = Get(std::string(job) + "/floor");
            const double ref = Get(std::string(job) + "/reference");
            out += PadRight(job, 28) + PadLeft(Fixed(core, 2), 10) + PadLeft(Fixed(floor, 2), 10) +
                   PadLeft(Fixed(ref, 2), 10) + PadLeft(Fixed(core / floor, 2), 11) +
                   PadLeft(Fixed(core / ref, 2), 11) + "\n";
        }
        out +=
            "\nOnly the rows that invert their forward rows (E, T, N, B at their low end; BA1\n"
            "from 63.986 ohms), per entry (median, ns):\n";
        for (const char* job : {"EmfToCelsius, inverting rows", "OhmsToCelsius, BA1 inverse"}) {
            const double core = Get(std::string(job) + "/core");
            const double floor = Get(std::string(job) + "/floor");
            out += PadRight(job, 38) + PadLeft(Fixed(core, 2), 10) + PadLeft(Fixed(floor, 2), 10) +
                   PadLeft(Fixed(core / floor, 2), 11) + "\n";
        }
        const double text = Get("NumberText/core");
        const double std_alone = Get("NumberText/from_chars+to_chars");
        out += "\nNumber text alone, per entry (median, ns) and ratio, same run:\n";
        out += PadRight("number text", 28) + PadLeft("core", 10) +
               PadLeft("from_chars+to_chars", 21) + PadLeft("ratio", 11) + "\n";
        out += PadRight("numeric+read+general+pattern", 28) + PadLeft(Fixed(text, 2), 10) +
               PadLeft(Fixed(std_alone, 2), 21) + PadLeft(Fixed(text / std_alone, 2), 11) + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    fendu::bench::Arguments args(argc, argv);

    const long long compared = CompareFloorsWithBoxes();
    if (compared < 0) return 1;
    RegisterBoxes();
    RegisterNumberText();
    benchmark::Initialize(args.count(), args.values());
    if (benchmark::ReportUnrecognizedArguments(*args.count(), args.values())) return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary(compared);
    benchmark::Shutdown();
    return 0;
}
