// The determinism digest of the standard functions (fendu/standard.h): one FNV-1a 64 digest of
// their rounded values over grids of every type that has one, forward and reverse, with the
// junction at 0 and at 23.5 degrees for the thermocouples. Every build of the core prints the same,
// whatever its long double (80 bits on x86-64, 128 in software on wasm32) and its optimisation.
//
//   fendu_standard_digest            prints "<digest> <records>"
//   fendu_standard_digest --dump     prints every record instead, one a line
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "digest_record.h"
#include "fendu/catalogue.h"
#include "fendu/standard.h"

namespace {

using fendu::determinism::Digest;

std::string Line(const char* direction, const fendu::Sensor& type, std::int64_t input,
                 std::int64_t ref, const std::optional<std::int64_t>& output) {
    return std::string(direction) + " " + std::string(fendu::TypeData(type).name) + " " +
           std::to_string(input) + " " + std::to_string(ref) + " -> " +
           (output ? std::to_string(*output) : "none") + "\n";
}

void Run(Digest& digest) {
    for (const fendu::Sensor& type : fendu::kSensors) {
        const std::optional<fendu::StandardFunction> standard = fendu::FindStandard(type);
        if (!standard) continue;
        const bool tc = std::holds_alternative<fendu::TcType>(type);
        // One step beyond both ends of each grid.
        const std::int64_t t_lo = std::llround(standard->temperature.lowest * 100) - 7;
        const std::int64_t t_hi = std::llround(standard->temperature.highest * 100) + 7;
        const std::int64_t s_lo = std::llround(std::floor(standard->signal.lowest * 1000)) - 3;
        const std::int64_t s_hi = std::llround(std::ceil(standard->signal.highest * 1000)) + 3;
        // About 35,000 reverse entries per type.
        const std::int64_t s_step = tc ? 3 : std::max<std::int64_t>(1, (s_hi - s_lo) / 35000);
        for (const std::int64_t ref : {std::int64_t{0}, std::int64_t{2350}}) {
            if (ref != 0 && !tc) continue;
            const std::int64_t t_step = ref == 0 ? 7 : 13;
            for (std::int64_t t = t_lo; t <= t_hi; t += t_step)
                digest.Record(
                    Line("forward", type, t, ref, fendu::StandardSignalThousandths(type, t, ref)));
            for (std::int64_t s = s_lo; s <= s_hi; s += ref == 0 ? s_step : 3 * s_step)
                digest.Record(
                    Line("reverse", type, s, ref, fendu::StandardCelsiusHundredths(type, s, ref)));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Digest digest;
    digest.dump = argc > 1 && std::strcmp(argv[1], "--dump") == 0;
    Run(digest);
    if (!digest.dump)
        std::printf("%016llx %llu\n", static_cast<unsigned long long>(digest.hash),
                    static_cast<unsigned long long>(digest.records));
    return 0;
}
