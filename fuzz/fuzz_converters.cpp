// Any double (NaN, infinities, subnormals, both zeros, decimals on a thousandths or hundredths
// grid and their neighbouring doubles) into the four converters for every type, and into the two
// cuts. Invariants: no crash; out of range exactly outside the type's range; at most one result
// for a thermocouple, at most two for a resistance thermometer and two only at its shared bounds;
// no gap except where the tables have one; every shown text has its pattern and reads back as the
// cut value; every shown value is its row's uncut value floored, exactly: shown <= uncut <
// shown + one step, counted in whole steps (see FloorsToGrid); a segment that inverts its forward
// rows gives a temperature within the type's range that never falls as the input rises.
//
// Input: byte 0 chooses how the following bytes make the double (its raw bits; a 32-bit whole
// number of thousandths, hundredths or degrees); the byte after the number, when present, moves
// it by -8 .. +7 neighbouring doubles.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <tuple>

#include "fendu/number_text.h"
#include "fendu/rtd.h"
#include "fendu/segments.h"
#include "fendu/thermocouple.h"
#include "fuzz_check.h"

namespace {

using fendu::Pattern;
using fendu::fuzz::CheckShownResult;
using fendu::fuzz::FloorsToGrid;
using fendu::fuzz::Repr;

// --- The rows' own values ----------------------------------------------------------------------

// The value checks take every uncut value from here: the rows of the type that hold the input,
// found with each row's own bounds (not with the converters' search), in table order, each with
// its value before the cut by the tables' evaluation (fendu/segments.h, in the order its
// conversion prescribes) and that value counted in the steps its cut floors.
struct RowValue {
    int row;       // 1-based within the type
    double value;  // uncut, in the row's unit
    double steps;  // value in steps of the cut, rounded to double as the cut rounds it
};

// At most two rows of a type hold any input (at a bound they share); room is left for more, so
// that a table in which more rows overlap fails the row count, not this list.
struct RowValues {
    std::array<RowValue, 4> items{};
    std::size_t size = 0;

    bool empty() const { return size == 0; }
    const RowValue& operator[](std::size_t i) const { return items[i]; }
    const RowValue& back() const { return items[size - 1]; }
};

template <typename Row, typename Steps>
RowValues ValuesOfRowsHolding(std::span<const Row> rows, double x, Steps steps) {
    RowValues values;
    for (const Row& row : rows) {
        if (row.Holds(x) && values.size < values.items.size())
            values.items[values.size++] = steps(row, x);
    }
    return values;
}

// EMF rows: thousandths of a millivolt; the microvolt rows of S floor whole microvolts.
RowValues TcForwardRowValues(fendu::TcType type, double t) {
    return ValuesOfRowsHolding(fendu::TcForwardSegmentsOf(type), t, [](const auto& row, double x) {
        const double value = fendu::TcForwardValue(row, x);
        const bool microvolts = row.rule == fendu::SegmentRule::kMicrovolts;
        return RowValue{row.number, value, microvolts ? value : value * 1000.0};
    });
}

// Temperature rows: hundredths of a degree.
RowValues TcReverseRowValues(fendu::TcType type, double e) {
    return ValuesOfRowsHolding(fendu::TcReverseSegmentsOf(type), e, [](const auto& row, double x) {
        const double value = fendu::TcReverseValue(row, x);
        return RowValue{row.number, value, value * 100.0};
    });
}

// Resistance rows: thousandths of an ohm.
RowValues RtdForwardRowValues(fendu::RtdType type, double t) {
    return ValuesOfRowsHolding(fendu::RtdForwardSegmentsOf(type), t, [](const auto& row, double x) {
        const double value = fendu::RtdValue(row, x);
        return RowValue{row.number, value, value * 1000.0};
    });
}

// Temperature rows: hundredths of a degree.
RowValues RtdReverseRowValues(fendu::RtdType type, double r) {
    return ValuesOfRowsHolding(fendu::RtdReverseSegmentsOf(type), r, [](const auto& row, double x) {
        const double value = fendu::RtdValue(row, x);
        return RowValue{row.number, value, value * 100.0};
    });
}

// A shown value against its row's uncut value: shown <= uncut < shown + one step, exactly.
template <typename Detail>
void CheckFloorsRow(const RowValue& row, double shown, double steps_per_unit,
                    const Detail& detail) {
    FENDU_CHECK(FloorsToGrid(row.steps, shown, steps_per_unit),
                "a shown value is its row's uncut value floored",
                detail() + ": row " + std::to_string(row.row) + " uncut " + Repr(row.value) +
                    " shown as " + Repr(shown));
}

// The converter found exactly the rows that hold the input, one result each.
template <typename Detail>
void CheckRowCount(std::size_t results, const RowValues& rows, const Detail& detail) {
    FENDU_CHECK(results == rows.size, "one result for each row holding the input",
                detail() + ": " + std::to_string(results) + " results, " +
                    std::to_string(rows.size) + " rows");
}

// --- The input and the checks -------------------------------------------------------------------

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
    const RowValues rows = TcForwardRowValues(type, t);
    std::size_t computed = 0;
    for (const auto& output : conversion.results) {
        if (output.is_fixed_text) {
            FENDU_CHECK(type == fendu::TcType::B && t == 50.0, "the fixed text only for B at 50",
                        detail());
            continue;
        }
        CheckShownResult(output.value, -11.0, 80.0, 3, Pattern::kThousandths, "EMF", detail);
        if (computed < rows.size) CheckFloorsRow(rows[computed], output.value, 1000.0, detail);
        ++computed;
    }
    CheckRowCount(computed, rows, detail);
}

// The rows that invert their forward rows (kInverseOfForward), for an input x in range: the
// uncut temperature lies within [lowest, highest], and at the next double up, where the same row
// holds it, it is not lower.
template <typename Row, typename Value, typename Detail>
void CheckInverseRows(std::span<const Row> rows, double x, double lowest, double highest,
                      const Value& value, const Detail& detail) {
    for (const Row& row : rows) {
        if (row.rule != fendu::SegmentRule::kInverseOfForward || !row.Holds(x)) continue;
        const double t = value(row, x);
        FENDU_CHECK(t >= lowest && t <= highest, "an inverse lies within the type's temperatures",
                    detail() + " gives " + Repr(t));
        const double up = std::nextafter(x, std::numeric_limits<double>::infinity());
        if (!row.Holds(up)) continue;
        const double t_up = value(row, up);
        FENDU_CHECK(t_up >= t, "an inverse never falls as its input rises",
                    detail() + " gives " + Repr(t) + ", the next double up " + Repr(t_up));
    }
}

void CheckTcReverse(fendu::TcType type, double emf) {
    if (!std::isfinite(emf)) return;  // a box cannot hold a text that reads as these
    // The shortest text of the double, as the user could type it; it reads back as the same double.
    const std::string text = Repr(emf);
    const auto detail = [&] {
        return std::string(Detail("TcEmfToTemperature", fendu::TcTypeName(type), emf));
    };
    const auto answer = fendu::TcEmfToTemperature(fendu::TcTypeName(type), text, true);
    fendu::fuzz::CheckEmfAnswer(type, emf, answer, detail);
    if (answer.outcome == fendu::TcEmfOutcome::kOutOfRange) return;
    const RowValues rows = TcReverseRowValues(type, emf);
    const bool shown = answer.outcome == fendu::TcEmfOutcome::kResult;
    FENDU_CHECK(shown == !rows.empty(), "a temperature exactly where a row holds the EMF",
                detail());
    // Where two rows hold the EMF, the later row's result is the one shown.
    if (shown) CheckFloorsRow(rows.back(), answer.temperature, 100.0, detail);
    const auto range = fendu::TcTemperatureRange(type);
    CheckInverseRows(fendu::TcReverseSegmentsOf(type), emf, range.lowest, range.highest,
                     fendu::TcReverseValue, detail);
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
// nothing for NaN, at most two results and two only at a shared bound, one for each row holding
// the input (`rows`), every result (cut as the window cuts it) shown with "#0.000" and its row's
// uncut value floored. A hundredths result shown with three decimals reads back as the cut value
// only when its third decimal is 0.
template <typename Detail>
void CheckRtd(const fendu::Conversion<double>& conversion, const RowValues& rows, double x,
              bool outside, bool shared, bool hundredths, double lowest, double highest,
              const Detail& detail) {
    CheckVerdict(conversion.out_of_range, outside, !conversion.results.empty(), x, detail);
    if (conversion.out_of_range || std::isnan(x)) {
        FENDU_CHECK(conversion.results.empty(), "out of range carries no results", detail());
        return;
    }
    FENDU_CHECK(conversion.results.size() <= 1 || shared, "two results only at a shared bound",
                detail());
    CheckRowCount(conversion.results.size(), rows, detail);
    for (std::size_t i = 0; i < conversion.results.size(); ++i) {
        const double y = conversion.results[i];
        const double cut = hundredths ? fendu::CutHundredths(y) : fendu::CutThousandths(y);
        CheckShownResult(cut, lowest, highest, hundredths ? 2 : 3, Pattern::kThousandths,
                         hundredths ? "RTD temperature" : "resistance", detail);
        CheckFloorsRow(rows[i], cut, hundredths ? 100.0 : 1000.0, detail);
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
    CheckRtd(conversion, RtdForwardRowValues(type, t), t, t < data.t_lowest || t > data.t_highest,
             IsRtdForwardSharedBound(type, t), false, 0.0, 4000.0, detail);
}

void CheckRtdReverse(fendu::RtdType type, double r) {
    const auto detail = [&] {
        return std::string(Detail("RtdResistanceToTemperature", RtdName(type), r));
    };
    const auto& data = fendu::RtdTypeData(type);
    const bool below = data.r_lowest_accepted ? r < data.r_lowest : r <= data.r_lowest;
    CheckRtd(fendu::RtdResistanceToTemperature(type, r), RtdReverseRowValues(type, r), r,
             below || r > data.r_highest, IsRtdReverseSharedBound(type, r), true, -260.0, 900.0,
             detail);
    if (below || !(r <= data.r_highest)) return;
    CheckInverseRows(fendu::RtdReverseSegmentsOf(type), r, data.t_lowest, data.t_highest,
                     fendu::RtdValue, detail);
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
