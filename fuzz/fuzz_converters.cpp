// Any double (NaN, infinities, subnormals, both zeros, decimals on a thousandths or hundredths
// grid and their neighbouring doubles), spelt as its shortest text, into the four boxes for every
// type, and the double itself into the two cuts. Invariants: no crash; out of range exactly
// outside the type's range; at most one result for a thermocouple, at most two for a resistance
// thermometer and two only at its shared bounds; no gap except where the tables have one; every
// shown text has its pattern and reads back as the cut value of its general text; every shown
// value is its row's uncut value floored, exactly: shown <= uncut < shown + one step, counted in
// whole steps (see FloorsToGrid); a segment that inverts its forward rows gives a temperature
// within the type's range that never falls as the input rises.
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

#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "fuzz_check.h"
#include "tables.h"

namespace {

using fendu::Pattern;
using fendu::fuzz::CheckShownResult;
using fendu::fuzz::CheckShownWrite;
using fendu::fuzz::FloorsToGrid;
using fendu::fuzz::Repr;

// --- The rows' own values ----------------------------------------------------------------------

// The value checks take every uncut value from here: the rows of the type that hold the input,
// found with each row's own bounds, in table order, each with its value before the cut by the
// tables' evaluation (the core's Evaluate, in the order each row prescribes) and that
// value counted in the steps its cut floors.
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
        if (fendu::Holds(row, x) && values.size < values.items.size())
            values.items[values.size++] = steps(row, x);
    }
    return values;
}

// EMF rows: thousandths of a millivolt; the microvolt rows of S floor whole microvolts.
RowValues TcForwardRowValues(fendu::TcType type, double t) {
    return ValuesOfRowsHolding(fendu::TablesOf(type).forward, t, [](const auto& row, double x) {
        const double value = fendu::Evaluate(row, x);
        const bool microvolts = row.form.output == fendu::Unit::kMicrovolts;
        return RowValue{row.number, value, microvolts ? value : value * 1000.0};
    });
}

// Temperature rows: hundredths of a degree.
RowValues TcReverseRowValues(fendu::TcType type, double e) {
    return ValuesOfRowsHolding(fendu::TablesOf(type).reverse, e, [](const auto& row, double x) {
        const double value = fendu::Evaluate(row, x);
        return RowValue{row.number, value, value * 100.0};
    });
}

// Resistance rows: thousandths of an ohm.
RowValues RtdForwardRowValues(fendu::RtdType type, double t) {
    return ValuesOfRowsHolding(fendu::TablesOf(type).forward, t, [](const auto& row, double x) {
        const double value = fendu::Evaluate(row, x);
        return RowValue{row.number, value, value * 1000.0};
    });
}

// Temperature rows: hundredths of a degree.
RowValues RtdReverseRowValues(fendu::RtdType type, double r) {
    return ValuesOfRowsHolding(fendu::TablesOf(type).reverse, r, [](const auto& row, double x) {
        const double value = fendu::Evaluate(row, x);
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

std::string Detail(const char* box, std::string_view type, const std::string& text) {
    return std::string(box) + " type " + std::string(type) + " entry \"" + text + "\"";
}

std::string RtdName(fendu::RtdType type) { return std::string(fendu::TypeData(type).name); }

using Kind = fendu::BoxUpdate::Kind;

// The answer of a box to an entry that reads as x: out of range exactly outside [lowest, highest]
// (`outside`), at most `most` writes, two only at a shared bound, one for each row holding x
// (`rows`), each a converted value shown with its pattern and its row's uncut value floored.
template <typename Detail>
void CheckBox(const fendu::BoxUpdate& update, const RowValues& rows, bool outside, std::size_t most,
              bool shared, int decimals, Pattern pattern, double lowest, double highest,
              const char* what, const Detail& detail) {
    FENDU_CHECK((update.kind == Kind::kOutOfRange) == outside,
                "out of range exactly outside the type's range", detail());
    FENDU_CHECK(!update.from_empty_entry, "only an empty entry has an empty-entry text", detail());
    FENDU_CHECK((update.kind == Kind::kWrite) == !update.writes.empty(),
                "writes exactly when there is something to write", detail());
    FENDU_CHECK(update.writes.size() <= most && (update.writes.size() <= 1 || shared),
                "two writes only at a shared bound", detail());
    if (outside) return;
    CheckRowCount(update.writes.size(), rows, detail);
    for (std::size_t i = 0; i < update.writes.size() && i < rows.size; ++i) {
        const fendu::BoxWrite& write = update.writes[i];
        CheckShownWrite(write, lowest, highest, decimals, pattern, what, detail);
        const double shown = *fendu::grammar::NumberIn(*write.general_text);
        CheckFloorsRow(rows[i], shown, decimals == 3 ? 1000.0 : 100.0, detail);
    }
}

// The Celsius box of a thermocouple reads the entry as whole degrees: nearest, an exact half to
// the even neighbour; one without a 32-bit whole-number form is out of range.
void CheckTcForward(fendu::TcType type, double x, const std::string& text) {
    const auto detail = [&] { return Detail("CelsiusToEmf", fendu::TypeData(type).name, text); };
    const auto update = fendu::CelsiusToEmf(type, text);
    const double t = std::nearbyint(x);  // the default rounding: to nearest, ties to even
    const bool whole = t >= -2147483648.0 && t <= 2147483647.0;
    FENDU_CHECK(update.whole_degrees.has_value() == whole &&
                    (!whole || static_cast<double>(*update.whole_degrees) == t),
                "the entry read as whole degrees, half to even", detail());
    const auto range = fendu::TypeData(type).temperature;
    const bool b_fifty = type == fendu::TcType::B && t == 50.0;
    if (b_fifty) {
        FENDU_CHECK(update.writes.size() == 1 && update.writes[0].text == "0.002" &&
                        !update.writes[0].general_text,
                    "B at 50 degrees shows the fixed text only", detail());
        return;
    }
    CheckBox(update, TcForwardRowValues(type, t), !whole || t < range.lowest || t > range.highest,
             1, false, 3, Pattern::kThousandths, -11.0, 80.0, "EMF", detail);
    if (update.kind == Kind::kNothing) {
        FENDU_CHECK(type == fendu::TcType::B && t < 50.0,
                    "only B below 50 degrees lies in no segment", detail());
    }
}

// The rows that invert their forward rows (kInverseOfForward), for an input x in range: the
// uncut temperature lies within [lowest, highest], and at the next double up, where the same row
// holds it, it is not lower.
template <typename Row, typename Value, typename Detail>
void CheckInverseRows(std::span<const Row> rows, double x, double lowest, double highest,
                      const Value& value, const Detail& detail) {
    for (const Row& row : rows) {
        if (row.rule != decltype(row.rule)::kInverseOfForward || !fendu::Holds(row, x)) continue;
        const double t = value(row, x);
        FENDU_CHECK(t >= lowest && t <= highest, "an inverse lies within the type's temperatures",
                    detail() + " gives " + Repr(t));
        const double up = std::nextafter(x, std::numeric_limits<double>::infinity());
        if (!fendu::Holds(row, up)) continue;
        const double t_up = value(row, up);
        FENDU_CHECK(t_up >= t, "an inverse never falls as its input rises",
                    detail() + " gives " + Repr(t) + ", the next double up " + Repr(t_up));
    }
}

void CheckTcReverse(fendu::TcType type, double emf, const std::string& text) {
    const auto detail = [&] { return Detail("EmfToCelsius", fendu::TypeData(type).name, text); };
    const auto update = fendu::EmfToCelsius(type, text);
    fendu::fuzz::CheckEmfAnswer(type, emf, update, detail);
    if (update.kind == Kind::kOutOfRange) return;
    const RowValues rows = TcReverseRowValues(type, emf);
    CheckRowCount(update.writes.size(), rows, detail);
    if (update.kind == Kind::kWrite) {
        const double shown = *fendu::grammar::NumberIn(*update.writes.back().general_text);
        CheckFloorsRow(rows.back(), shown, 100.0, detail);
    }
    const auto range = fendu::TypeData(type).temperature;
    CheckInverseRows(
        fendu::TablesOf(type).reverse, emf, range.lowest, range.highest,
        [](const auto& row, double x) { return fendu::Evaluate(row, x); }, detail);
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

void CheckRtdForward(fendu::RtdType type, double t, const std::string& text) {
    const auto detail = [&] { return Detail("CelsiusToOhms", RtdName(type), text); };
    const auto& data = fendu::TypeData(type);
    const auto update = fendu::CelsiusToOhms(type, text);
    const bool outside = t < data.temperature.lowest || t > data.temperature.highest;
    FENDU_CHECK(outside || update.kind == Kind::kWrite,
                "every accepted temperature lies in a segment", detail());
    CheckBox(update, RtdForwardRowValues(type, t), outside, 2, IsRtdForwardSharedBound(type, t), 3,
             Pattern::kThousandths, 0.0, 4000.0, "resistance", detail);
}

// A hundredths result shown with three decimals reads back as the cut value only when its third
// decimal is 0.
void CheckRtdReverse(fendu::RtdType type, double r, const std::string& text) {
    const auto detail = [&] { return Detail("OhmsToCelsius", RtdName(type), text); };
    const auto& data = fendu::TypeData(type);
    const bool below =
        data.signal.lowest_accepted ? r < data.signal.lowest : r <= data.signal.lowest;
    CheckBox(fendu::OhmsToCelsius(type, text), RtdReverseRowValues(type, r),
             below || r > data.signal.highest, 2, IsRtdReverseSharedBound(type, r), 2,
             Pattern::kThousandths, -260.0, 900.0, "RTD temperature", detail);
    if (below || !(r <= data.signal.highest)) return;
    CheckInverseRows(
        fendu::TablesOf(type).reverse, r, data.temperature.lowest, data.temperature.highest,
        [](const auto& row, double x) { return fendu::Evaluate(row, x); }, detail);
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
    CheckCuts(x);
    // The shortest text of the double, as the user could type it; it reads back as the same
    // double. No text reads as NaN or an infinity: theirs ("nan", "inf") are no numbers.
    const std::string text = Repr(x);
    if (!std::isfinite(x)) {
        for (const auto type : fendu::kTcTypes) {
            FENDU_CHECK(fendu::CelsiusToEmf(type, text).kind == Kind::kNothing &&
                            fendu::EmfToCelsius(type, text).kind == Kind::kNothing,
                        "no number, no answer", text);
        }
        for (const auto type : fendu::kRtdTypes) {
            FENDU_CHECK(fendu::CelsiusToOhms(type, text).kind == Kind::kNothing &&
                            fendu::OhmsToCelsius(type, text).kind == Kind::kNothing,
                        "no number, no answer", text);
        }
        return 0;
    }
    for (const auto type : fendu::kTcTypes) {
        CheckTcForward(type, x, text);
        CheckTcReverse(type, x, text);
    }
    for (const auto type : fendu::kRtdTypes) {
        CheckRtdForward(type, x, text);
        CheckRtdReverse(type, x, text);
    }
    return 0;
}
