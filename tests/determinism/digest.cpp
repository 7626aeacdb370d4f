// Evaluates every converter over dense grids and prints one FNV-1a 64 digest of everything the
// window would show: every whole degree of every thermocouple type, EMFs and resistances in steps
// of 0.001, RTD temperatures in steps of 0.01 (each grid one step beyond both ends of its range),
// and every segment bound and range end with its neighbouring doubles. The same program linked to
// the core built with other optimisation flags must print the same digest.
//
//   fendu_digest            prints "<digest> <records>"
//   fendu_digest --dump     prints every record instead, one a line, to compare two builds
//
// A record is the converter, the type, the input text and what the partner box receives (the
// shown texts in order, "out of range", or nothing).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fendu/number_text.h"
#include "fendu/rtd.h"
#include "fendu/segments.h"
#include "fendu/thermocouple.h"

namespace {

class Digest {
public:
    explicit Digest(bool dump) : dump_(dump) {}

    void Record(std::string_view converter, std::string_view type, std::string_view input,
                std::string_view shown) {
        line_.clear();
        line_.append(converter).append(" ").append(type).append(" ").append(input).append(" -> ");
        line_.append(shown).append("\n");
        for (const char c : line_) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
        ++records_;
        if (dump_) std::fwrite(line_.data(), 1, line_.size(), stdout);
    }

    std::uint64_t hash() const { return hash_; }
    std::uint64_t records() const { return records_; }

private:
    bool dump_;
    std::string line_;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
    std::uint64_t records_ = 0;
};

// k / 10^decimals as decimal text, by integer arithmetic ("-0.236" for k = -236, decimals 3).
std::string GridText(long long k, int decimals) {
    const bool negative = k < 0;
    std::string digits = std::to_string(negative ? -k : k);
    while (digits.size() < static_cast<std::size_t>(decimals) + 1) digits.insert(0, "0");
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    return (negative ? "-" : "") + digits;
}

std::string ShortestText(double x) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

// A value and its two neighbouring doubles on either side.
std::vector<double> Neighbourhood(double x) {
    const double inf = std::numeric_limits<double>::infinity();
    const double down1 = std::nextafter(x, -inf);
    const double up1 = std::nextafter(x, inf);
    return {std::nextafter(down1, -inf), down1, x, up1, std::nextafter(up1, inf)};
}

template <typename Row>
std::set<double> EdgesOf(std::span<const Row> rows, double lowest, double highest) {
    std::set<double> edges = {lowest, highest};
    for (const Row& row : rows) {
        if (row.lower.present) edges.insert(row.lower.value);
        if (row.upper.present) edges.insert(row.upper.value);
    }
    return edges;
}

long long Thousandths(double x) { return std::llround(x * 1000.0); }

// The shown text of a cut value. A cut value recurs at many grid points (a whole band of
// resistances cuts to the same hundredth), so each distinct one is formatted once per run; the
// unoptimised builds would otherwise spend minutes on the same texts.
const std::string& ShowCut(double cut, fendu::Pattern pattern) {
    static std::unordered_map<std::uint64_t, std::string> shown[2];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &cut, sizeof bits);
    auto& cache = shown[pattern == fendu::Pattern::kThousandths ? 0 : 1];
    const auto found = cache.find(bits);
    if (found != cache.end()) return found->second;
    return cache.emplace(bits, fendu::FormatWithPattern(fendu::GeneralText(cut), pattern))
        .first->second;
}

void TcForward(Digest& digest, fendu::TcType type, double t, std::string_view input) {
    const auto conversion = fendu::TcTemperatureToEmf(type, t);
    std::string shown;
    if (conversion.out_of_range) shown = "out of range";
    for (const auto& output : conversion.results) {
        shown += output.is_fixed_text ? std::string(fendu::kTcFixedEmfText)
                                      : ShowCut(output.value, fendu::Pattern::kThousandths);
        shown += ' ';
    }
    digest.Record("TcTemperatureToEmf", fendu::TcTypeName(type), input, shown);
}

void TcReverse(Digest& digest, fendu::TcType type, const std::string& text) {
    const auto answer = fendu::TcEmfToTemperature(fendu::TcTypeName(type), text, true);
    std::string shown;
    switch (answer.outcome) {
        case fendu::TcEmfOutcome::kChooseType:
            shown = "choose type";
            break;
        case fendu::TcEmfOutcome::kIgnored:
            shown = "ignored";
            break;
        case fendu::TcEmfOutcome::kOutOfRange:
            shown = "out of range";
            break;
        case fendu::TcEmfOutcome::kNoResult:
            shown = "";
            break;
        case fendu::TcEmfOutcome::kResult:
            shown = ShowCut(answer.temperature, fendu::Pattern::kHundredths);
            break;
    }
    digest.Record("TcEmfToTemperature", fendu::TcTypeName(type), text, shown);
}

void RtdForward(Digest& digest, fendu::RtdType type, double t, std::string_view input) {
    const auto conversion = fendu::RtdTemperatureToResistance(type, t);
    std::string shown = conversion.out_of_range ? "out of range" : "";
    for (const double ohms : conversion.results) {
        shown.append(ShowCut(fendu::CutThousandths(ohms), fendu::Pattern::kThousandths))
            .append(" ");
    }
    digest.Record("RtdTemperatureToResistance", fendu::RtdTypeData(type).name, input, shown);
}

void RtdReverse(Digest& digest, fendu::RtdType type, double r, std::string_view input) {
    const auto conversion = fendu::RtdResistanceToTemperature(type, r);
    std::string shown = conversion.out_of_range ? "out of range" : "";
    for (const double t : conversion.results) {
        shown.append(ShowCut(fendu::CutHundredths(t), fendu::Pattern::kThousandths)).append(" ");
    }
    digest.Record("RtdResistanceToTemperature", fendu::RtdTypeData(type).name, input, shown);
}

// The double of a grid text: the quotient is correctly rounded, so it is the nearest double to the
// decimal, which is what reading the text gives (the thermocouple grids go through the texts).
double GridValue(long long k, int decimals) {
    return static_cast<double>(k) / (decimals == 3 ? 1000.0 : 100.0);
}

void Run(Digest& digest) {
    for (const auto type : fendu::kTcTypes) {
        const auto range = fendu::TcTemperatureRange(type);
        // Every whole degree, one beyond each end, read from its text as the window reads it.
        for (long long t = static_cast<long long>(std::floor(range.lowest)) - 1;
             t <= static_cast<long long>(std::ceil(range.highest)) + 1; ++t) {
            const std::string text = std::to_string(t);
            TcForward(digest, type, static_cast<double>(*fendu::TextToWholeNumber(text)), text);
        }
        for (const double edge :
             EdgesOf(fendu::TcForwardSegmentsOf(type), range.lowest, range.highest)) {
            for (const double t : Neighbourhood(edge)) TcForward(digest, type, t, ShortestText(t));
        }

        const auto emf = fendu::TcEmfRange(type);
        for (long long k = Thousandths(emf.lowest) - 1; k <= Thousandths(emf.highest) + 1; ++k) {
            TcReverse(digest, type, GridText(k, 3));
        }
        for (const double edge :
             EdgesOf(fendu::TcReverseSegmentsOf(type), emf.lowest, emf.highest)) {
            for (const double e : Neighbourhood(edge)) TcReverse(digest, type, ShortestText(e));
        }
    }

    for (const auto type : fendu::kRtdTypes) {
        const auto& data = fendu::RtdTypeData(type);
        const long long t_low = std::llround(data.t_lowest * 100.0);
        const long long t_high = std::llround(data.t_highest * 100.0);
        for (long long k = t_low - 1; k <= t_high + 1; ++k) {
            RtdForward(digest, type, GridValue(k, 2), GridText(k, 2));
        }
        for (const double edge :
             EdgesOf(fendu::RtdForwardSegmentsOf(type), data.t_lowest, data.t_highest)) {
            for (const double t : Neighbourhood(edge)) RtdForward(digest, type, t, ShortestText(t));
        }

        for (long long k = Thousandths(data.r_lowest) - 1; k <= Thousandths(data.r_highest) + 1;
             ++k) {
            RtdReverse(digest, type, GridValue(k, 3), GridText(k, 3));
        }
        for (const double edge :
             EdgesOf(fendu::RtdReverseSegmentsOf(type), data.r_lowest, data.r_highest)) {
            for (const double r : Neighbourhood(edge)) RtdReverse(digest, type, r, ShortestText(r));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool dump = argc > 1 && std::strcmp(argv[1], "--dump") == 0;
    Digest digest(dump);
    Run(digest);
    if (!dump) {
        std::printf("%016llx %llu\n", static_cast<unsigned long long>(digest.hash()),
                    static_cast<unsigned long long>(digest.records()));
    }
    return 0;
}
