// Any whole numbers into the standard functions (fendu/standard.h) of every type: temperatures and
// junctions in hundredths of a degree, signals in thousandths. Invariants: no crash; none exactly
// outside the range (or for a junction other than 0 on a resistance thermometer, or for a type
// without a function); a forward value within half a thousandth of the unrounded E(t) - E(ref),
// and of opposite sign with t and ref swapped; a reverse temperature within the range, whose
// unrounded value at the half hundredths on either side brackets the signal.
//
// Input: byte 0 chooses the type (its low seven bits) and whether a junction is read (its high
// bit), then three little-endian 32-bit whole numbers: t and ref in hundredths and the signal in
// thousandths; missing bytes read as 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "fendu/catalogue.h"
#include "fendu/standard.h"

namespace {

[[noreturn]] void Fail(const char* what, const fendu::Sensor& type, long long a, long long b) {
    std::fprintf(stderr, "invariant broken: %s\n  %s %lld %lld\n", what,
                 std::string(fendu::TypeData(type).name).c_str(), a, b);
    std::abort();
}

std::int64_t Read32(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (at + i < size) v |= static_cast<std::uint32_t>(data[at + i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// Most numbers are drawn near the ranges: the low bits of a 32-bit number, some of them far.
std::int64_t Near(std::int64_t v, std::int64_t span) { return (v & 0x40000000) ? v : v % span; }

long double Difference(const fendu::Sensor& type, long double t, long double ref) {
    return fendu::StandardValue(type, t) - fendu::StandardValue(type, ref);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fendu::Sensor type = fendu::kSensors[(data[0] & 0x7f) % fendu::kSensors.size()];
    const bool tc = std::holds_alternative<fendu::TcType>(type);
    const std::int64_t t = Near(Read32(data, size, 1), 300000);
    const std::int64_t ref = (data[0] & 0x80) ? Near(Read32(data, size, 5), 300000) : 0;
    const std::int64_t signal = Near(Read32(data, size, 9), 5000000);

    const std::optional<fendu::StandardFunction> standard = fendu::FindStandard(type);
    const std::optional<std::int64_t> forward = fendu::StandardSignalThousandths(type, t, ref);
    const std::optional<std::int64_t> reverse = fendu::StandardCelsiusHundredths(type, signal, ref);
    if (!standard) {
        if (forward || reverse) Fail("a value without a standard function", type, t, ref);
        return 0;
    }
    const auto lo = std::llround(standard->temperature.lowest * 100);
    const auto hi = std::llround(standard->temperature.highest * 100);
    const bool ref_ok = tc ? (ref >= lo && ref <= hi) : ref == 0;
    const bool t_ok = t >= lo && t <= hi;
    if (forward.has_value() != (t_ok && ref_ok)) Fail("forward none exactly outside", type, t, ref);
    if (forward) {
        const long double t_c = static_cast<long double>(t) / 100;
        const long double ref_c = static_cast<long double>(ref) / 100;
        const long double exact =
            tc ? Difference(type, t_c, ref_c) : fendu::StandardValue(type, t_c);
        if (std::fabs(static_cast<long double>(*forward) / 1000 - exact) > 0.0005L + 1e-12L)
            Fail("forward not the rounded value", type, t, ref);
        if (tc && fendu::StandardSignalThousandths(type, ref, t) != -*forward)
            Fail("forward not of opposite sign swapped", type, t, ref);
    }
    if (!ref_ok && reverse) Fail("reverse with a junction refused", type, signal, ref);
    if (reverse) {
        const auto from = std::llround(standard->reverse_from * 100);
        if (*reverse < from || *reverse > hi) Fail("reverse outside the range", type, signal, ref);
        const long double e = static_cast<long double>(signal) / 1000;
        const long double ref_c = static_cast<long double>(ref) / 100;
        const auto at = [&](std::int64_t h2) {
            const long double x = static_cast<long double>(h2) / 200;
            return tc ? Difference(type, x, ref_c) : fendu::StandardValue(type, x);
        };
        // t lies in [n - 1/2, n + 1/2] hundredths, the range's ends bounding it there.
        const long double slack = 1e-12L;
        if (*reverse > from && at(2 * *reverse - 1) > e + slack)
            Fail("reverse above its signal", type, signal, ref);
        if (*reverse < hi && at(2 * *reverse + 1) < e - slack)
            Fail("reverse below its signal", type, signal, ref);
    }
    return 0;
}
