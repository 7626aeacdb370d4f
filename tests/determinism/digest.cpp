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
// shown texts in order, "out of range", or nothing). The thermocouple grids go through their boxes
// as typed; the doubles beside the bounds of the Celsius-to-EMF segments, which are no whole
// degrees, and the resistance-thermometer inputs (ten million of them) go to the conversions from
// the number, the one each grid text reads as, and are shown as the boxes show them.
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

#include "conversions.h"
#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "tables.h"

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
    const auto places = static_cast<std::size_t>(decimals);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, k < 0 ? -k : k).ptr;
    const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
    std::string text(k < 0 ? "-" : "");
    if (digits.size() <= places) {
        text += "0.";
        text.append(places - digits.size(), '0');
        text += digits;
    } else {
        text += digits.substr(0, digits.size() - places);
        text += '.';
        text += digits.substr(digits.size() - places);
    }
    return text;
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

// The shown text of a cut value, as the core shows it. A cut value recurs at many grid points (a
// whole band of resistances cuts to the same hundredth), so each distinct one is formatted once per
// run; the unoptimised builds would otherwise spend minutes on the same texts.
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

// What the partner box receives: "out of range", or every text written, each followed by a blank
// (the thermocouple EMF box, which has at most one, without the blank).
std::string Received(const fendu::BoxUpdate& update, bool blank_after_each = true) {
    if (update.kind == fendu::BoxUpdate::Kind::kOutOfRange) return "out of range";
    std::string shown;
    for (const fendu::BoxWrite& write : update.writes) {
        shown += write.text;
        if (blank_after_each) shown += ' ';
    }
    return shown;
}

// The same from a conversion of a number.
std::string Received(const fendu::Results& conversion, fendu::Pattern pattern) {
    if (conversion.out_of_range) return "out of range";
    std::string shown;
    for (const fendu::Result& result : conversion.results) {
        shown += result.fixed_text.empty() ? ShowCut(result.cut, pattern)
                                           : std::string(result.fixed_text);
        shown += ' ';
    }
    return shown;
}

template <typename Answer>
void TcForward(Digest& digest, fendu::TcType type, const Answer& received, std::string_view input) {
    digest.Record("TcTemperatureToEmf", fendu::TypeData(type).name, input, received);
}

void TcReverse(Digest& digest, fendu::TcType type, const std::string& text) {
    digest.Record("TcEmfToTemperature", fendu::TypeData(type).name, text,
                  Received(fendu::EmfToCelsius(type, text), false));
}

void RtdForward(Digest& digest, fendu::RtdType type, double t, std::string_view input) {
    digest.Record(
        "RtdTemperatureToResistance", fendu::TypeData(type).name, input,
        Received(fendu::RtdTemperatureToResistance(type, t), fendu::Pattern::kThousandths));
}

void RtdReverse(Digest& digest, fendu::RtdType type, double r, std::string_view input) {
    digest.Record(
        "RtdResistanceToTemperature", fendu::TypeData(type).name, input,
        Received(fendu::RtdResistanceToTemperature(type, r), fendu::Pattern::kThousandths));
}

// The double of a grid text: the quotient is correctly rounded, so it is the nearest double to the
// decimal, which is what reading the text gives.
double GridValue(long long k, int decimals) {
    return static_cast<double>(k) / (decimals == 3 ? 1000.0 : 100.0);
}

void Run(Digest& digest) {
    for (const auto type : fendu::kTcTypes) {
        const auto range = fendu::TypeData(type).temperature;
        // Every whole degree, one beyond each end, read from its text as the window reads it.
        for (long long t = static_cast<long long>(std::floor(range.lowest)) - 1;
             t <= static_cast<long long>(std::ceil(range.highest)) + 1; ++t) {
            const std::string text = std::to_string(t);
            TcForward(digest, type, Received(fendu::CelsiusToEmf(type, text)), text);
        }
        const auto& tables = fendu::TablesOf(type);
        for (const double edge : EdgesOf(tables.forward, range.lowest, range.highest)) {
            for (const double t : Neighbourhood(edge))
                TcForward(
                    digest, type,
                    Received(fendu::TcTemperatureToEmf(type, t), fendu::Pattern::kThousandths),
                    ShortestText(t));
        }

        const auto emf = fendu::TypeData(type).signal;
        for (long long k = Thousandths(emf.lowest) - 1; k <= Thousandths(emf.highest) + 1; ++k) {
            TcReverse(digest, type, GridText(k, 3));
        }
        for (const double edge : EdgesOf(tables.reverse, emf.lowest, emf.highest)) {
            for (const double e : Neighbourhood(edge)) TcReverse(digest, type, ShortestText(e));
        }
    }

    for (const auto type : fendu::kRtdTypes) {
        const auto& data = fendu::TypeData(type);
        const long long t_low = std::llround(data.temperature.lowest * 100.0);
        const long long t_high = std::llround(data.temperature.highest * 100.0);
        for (long long k = t_low - 1; k <= t_high + 1; ++k)
            RtdForward(digest, type, GridValue(k, 2), GridText(k, 2));
        const auto& tables = fendu::TablesOf(type);
        for (const double edge :
             EdgesOf(tables.forward, data.temperature.lowest, data.temperature.highest)) {
            for (const double t : Neighbourhood(edge)) RtdForward(digest, type, t, ShortestText(t));
        }

        for (long long k = Thousandths(data.signal.lowest) - 1;
             k <= Thousandths(data.signal.highest) + 1; ++k) {
            RtdReverse(digest, type, GridValue(k, 3), GridText(k, 3));
        }
        for (const double edge : EdgesOf(tables.reverse, data.signal.lowest, data.signal.highest)) {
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
