// Any double (NaN, infinities, subnormals, both zeros, decimals on a thousandths or hundredths
// grid and their neighbouring doubles) into the four converters for every type, and into the two
// cuts. Invariants: no crash; out of range exactly outside the type's range; at most one result
// for a thermocouple, at most two for a resistance thermometer and two only at its shared bounds;
// no gap except where the tables have one; every shown text has its pattern and reads back as the
// cut value.
//
// Input: byte 0 chooses how the following bytes make the double (its raw bits; a 32-bit whole
// number of thousandths, hundredths or degrees); the byte after the number, when present, moves
// it by -8 .. +7 neighbouring doubles.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>

#include "fendu/number_text.h"
#include "fendu/rtd.h"
#include "fendu/thermocouple.h"
#include "fuzz_check.h"

namespace {

using fendu::Pattern;
using fendu::fuzz::CheckShownResult;
using fendu::fuzz::FloorsToGrid;
using fendu::fuzz::Repr;

double DecodeDouble(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0.0;
    const unsigned mode = data[0] % 4U;
    ++data;
    --size;
    double value = 0.0;
    std::size_t used = 0;
    if (mode == 0) {
        std::uint64_t bits = 0;
        used = size < 8 ? size : 8;
        std::memcpy(&bits, data, used);
        std::memcpy(&value, &bits, sizeof value);
    } else {
        std::uint32_t raw = 0;
        used = size < 4 ? size : 4;
        std::memcpy(&raw, data, used);
        const auto whole = static_cast<double>(static_cast<std::int32_t>(raw));
        value = mode == 1 ? whole / 1000.0 : mode == 2 ? whole / 100.0 : whole;
    }
    if (used < size) {
        const int steps = static_cast<int>(data[used] % 16U) - 8;
        const double towards = steps < 0 ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity();
        for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
            value = std::nextafter(value, towards);
    }
    return value;
}

std::string Detail(const char* converter, std::string_view type, double x) {
    return std::string(converter) + " type " + std::string(type) + " input " + Repr(x);
}

std::string RtdName(fendu::RtdType type) { return std::string(fendu::RtdTypeData(type).name); }

// The range check against the catalogue; NaN lies neither inside nor outside, so either verdict
// is allowed for it, but an accepted NaN must produce nothing.
template <typename Detail>
void CheckVerdict(bool out_of_range, bool outside, bool has_results, double x,
                  const Detail& detail) {
    if (std::isnan(x)) {
        FENDU_CHECK(out_of_range || !has_results, "NaN produces no result", detail());
        return;
    }
    FENDU_CHECK(out_of_range == outside, "out of range exactly outside the type's range", detail());
}

void CheckTcForward(fendu::TcType type, double t) {
    const auto detail = [&] {
        return std::string(Detail("TcTemperatureToEmf", fendu::TcTypeName(type), t));
    };
    const auto range = fendu::TcTemperatureRange(type);
    const auto conversion = fendu::TcTemperatureToEmf(type, t);
    CheckVerdict(conversion.out_of_range, t < range.lowest || t > range.highest,
                 !conversion.results.empty(), t, detail);
    if (conversion.out_of_range) {
        FENDU_CHECK(conversion.results.empty(), "out of range carries no results", detail());
        return;
    }
    FENDU_CHECK(conversion.results.size() <= 1, "at most one EMF output", detail());
    if (conversion.results.empty() && !std::isnan(t)) {
        FENDU_CHECK(type == fendu::TcType::B && t < 50.0,
                    "only B below 50 degrees lies in no segment", detail());
    }
    for (const auto& output : conversion.results) {
        if (output.is_fixed_text) {
            FENDU_CHECK(type == fendu::TcType::B && t == 50.0, "the fixed text only for B at 50",
                        detail());
            continue;
        }
        CheckShownResult(output.value, -11.0, 80.0, 3, Pattern::kThousandths, "EMF", detail);
    }
}

void CheckTcReverse(fendu::TcType type, double emf) {
    if (!std::isfinite(emf)) return;  // a box cannot hold a text that reads as these
    // The shortest text of the double, as the user could type it; it reads back as the same double.
    const std::string text = Repr(emf);
    const auto detail = [&] {
        return std::string(Detail("TcEmfToTemperature", fendu::TcTypeName(type), emf));
    };
    fendu::fuzz::CheckEmfAnswer(
        type, emf, fendu::TcEmfToTemperature(fendu::TcTypeName(type), text, true), detail);
}

bool IsRtdForwardSharedBound(fendu::RtdType type, double t) {
    using fendu::RtdType;
    return (type == RtdType::Pt1000 && t == 150.0) || (type == RtdType::BA1 && t == 100.0) ||
           (type == RtdType::BA2 && t == 0.0) || (type == RtdType::G53 && t == 50.0);
}

bool IsRtdReverseSharedBound(fendu::RtdType type, double r) {
    using fendu::RtdType;
    return (type == RtdType::BA1 && r == 63.986) || (type == RtdType::BA2 && r == 100.0);
}

// The answer of an RTD converter: out of range exactly outside [lowest, highest] (`outside`),
// nothing for NaN, at most two results and two only at a shared bound, every result (cut as the
// window cuts it) shown with "#0.000". A hundredths result shown with three decimals reads back as
// the cut value only when its third decimal is 0.
template <typename Detail>
void CheckRtd(const fendu::Conversion<double>& conversion, double x, bool outside, bool shared,
              bool hundredths, double lowest, double highest, const Detail& detail) {
    CheckVerdict(conversion.out_of_range, outside, !conversion.results.empty(), x, detail);
    if (conversion.out_of_range || std::isnan(x)) {
        FENDU_CHECK(conversion.results.empty(), "out of range carries no results", detail());
        return;
    }
    FENDU_CHECK(conversion.results.size() <= 1 || shared, "two results only at a shared bound",
                detail());
    for (const double y : conversion.results) {
        const double cut = hundredths ? fendu::CutHundredths(y) : fendu::CutThousandths(y);
        CheckShownResult(cut, lowest, highest, hundredths ? 2 : 3, Pattern::kThousandths,
                         hundredths ? "RTD temperature" : "resistance", detail);
    }
}

void CheckRtdForward(fendu::RtdType type, double t) {
    const auto detail = [&] {
        return std::string(Detail("RtdTemperatureToResistance", RtdName(type), t));
    };
    const auto& data = fendu::RtdTypeData(type);
    const auto conversion = fendu::RtdTemperatureToResistance(type, t);
    FENDU_CHECK(conversion.out_of_range || std::isnan(t) || !conversion.results.empty(),
                "every accepted temperature lies in a segment", detail());
    CheckRtd(conversion, t, t < data.t_lowest || t > data.t_highest,
             IsRtdForwardSharedBound(type, t), false, 0.0, 4000.0, detail);
}

void CheckRtdReverse(fendu::RtdType type, double r) {
    const auto detail = [&] {
        return std::string(Detail("RtdResistanceToTemperature", RtdName(type), r));
    };
    const auto& data = fendu::RtdTypeData(type);
    const bool below = data.r_lowest_accepted ? r < data.r_lowest : r <= data.r_lowest;
    CheckRtd(fendu::RtdResistanceToTemperature(type, r), r, below || r > data.r_highest,
             IsRtdReverseSharedBound(type, r), true, -260.0, 900.0, detail);
}

// The cuts on their own, for every finite value: each floors to its grid, exactly, at every
// magnitude (see FloorsToGrid); where the value times the steps per unit overflows, the cut is that
// infinity (no box reaches it: every converter checks its range first). Where the general text
// still spells the cut in its 15 digits with its decimals, it also shows with its pattern.
void CheckCuts(double y) {
    if (!std::isfinite(y)) return;
    const auto detail = [&] { return std::string("cut of " + Repr(y)); };
    for (const auto& [decimals, pattern, steps_per_unit] :
         {std::tuple{3, Pattern::kThousandths, 1000.0},
          std::tuple{2, Pattern::kHundredths, 100.0}}) {
        const double cut = decimals == 3 ? fendu::CutThousandths(y) : fendu::CutHundredths(y);
        const double steps = y * steps_per_unit;
        if (std::isinf(steps)) {
            FENDU_CHECK(cut == steps, "a cut whose steps overflow is that infinity",
                        detail() + " gives " + Repr(cut));
            continue;
        }
        FENDU_CHECK(FloorsToGrid(steps, cut, steps_per_unit), "a cut floors to its grid",
                    detail() + " gives " + Repr(cut));
        if (std::fabs(y) < 1e11)
            CheckShownResult(cut, -1e11, 1e11, decimals, pattern, "a cut", detail);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const double x = DecodeDouble(data, size);
    for (const auto type : fendu::kTcTypes) {
        CheckTcForward(type, x);
        CheckTcReverse(type, x);
    }
    for (const auto type : fendu::kRtdTypes) {
        CheckRtdForward(type, x);
        CheckRtdReverse(type, x);
    }
    CheckCuts(x);
    return 0;
}
