// The tables of every type, in the order of kSensors, and the compile-time checks of what they
// promise. Private to the core.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <variant>

#include "fendu/catalogue.h"
#include "rows.h"
#include "rtd_rows.h"
#include "thermocouple_rows.h"

namespace fendu {

// One type's rows of both directions.
struct TypeTables {
    Sensor type;
    std::span<const Row> forward;
    std::span<const Row> reverse;

    constexpr std::span<const Row> Rows(Direction direction) const {
        return direction == Direction::kForward ? forward : reverse;
    }
};

inline constexpr std::array<TypeTables, 19> kTables = {{
    {TcType::S, kTypeSForward, kTypeSReverse},
    {TcType::R, kTypeRForward, kTypeRReverse},
    {TcType::B, kTypeBForward, kTypeBReverse},
    {TcType::K, kTypeKForward, kTypeKReverse},
    {TcType::N, kTypeNForward, kTypeNReverse},
    {TcType::E, kTypeEForward, kTypeEReverse},
    {TcType::J, kTypeJForward, kTypeJReverse},
    {TcType::T, kTypeTForward, kTypeTReverse},
    {RtdType::Pt10, kPt10Forward, kPt10Reverse},
    {RtdType::Pt100, kPt100Forward, kPt100Reverse},
    {RtdType::Pt1000, kPt1000Forward, kPt1000Reverse},
    {RtdType::Cu10, kCu10Forward, kCu10Reverse},
    {RtdType::Cu50, kCu50Forward, kCu50Reverse},
    {RtdType::Cu100, kCu100Forward, kCu100Reverse},
    {RtdType::BA1, kBA1Forward, kBA1Reverse},
    {RtdType::BA2, kBA2Forward, kBA2Reverse},
    {RtdType::G53, kG53Forward, kG53Reverse},
    {RtdType::Pt500, kPt500Forward, kPt500Reverse},
    {RtdType::Pt800, kPt800Forward, kPt800Reverse},
}};

constexpr const TypeTables& TablesOf(const Sensor& type) { return kTables[SensorIndex(type)]; }

// Compile-time checks of what the tables promise, one pass over every table.
namespace tables_check {

// The rows and the seams both neighbours hold (the double writes) of every table, by family and
// direction: [thermocouple, resistance thermometer][forward, reverse].
struct Counts {
    int rows[2][2] = {};
    int shared[2][2] = {};
    int gaps = 0;  // tables whose first bound lies above their type's range
};

// A table's first bound lies at its type's range (absent, or with the range's inclusivity), or
// above it where the table leaves a gap on purpose: B from 50 degrees and from 0.001 mV, and the
// resistance thermometers from their first row above 0 ohms.
constexpr bool StartsAtOrAbove(const Bound& first, const Range& range) {
    if (!first.present) return true;
    if (first.value == range.lowest) return first.inclusive == range.lowest_accepted;
    return first.value > range.lowest;
}

// A table's last bound is its type's highest value, accepted, or absent.
constexpr bool EndsAt(const Bound& last, const Range& range) {
    return !last.present || (last.value == range.highest && last.inclusive);
}

// Two tables with the same rows (compared by value: an address comparison is no constant
// expression under the sanitizers).
constexpr bool SameRows(std::span<const Row> a, std::span<const Row> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].number != b[i].number || a[i].c != b[i].c) return false;
    return true;
}

// A reverse row that inverts its type's own forward rows, all of them millivolt or ohm rows,
// searched over a non-empty span and clamped to the type's temperatures.
constexpr bool InvertsItsForwardRows(const Row& row, const TypeTables& tables, Unit signal) {
    const Inverse& inverse = *row.inverse;
    if (!SameRows(inverse.forward, tables.forward)) return false;
    if (!(inverse.search.lowest < inverse.search.highest)) return false;
    const Range& accepted = TypeData(tables.type).temperature;
    if (inverse.accepted.lowest != accepted.lowest || inverse.accepted.highest != accepted.highest)
        return false;
    for (const Row& searched : inverse.forward)
        if (searched.form.output != signal) return false;
    return row.form.input == signal;
}

// The rows of a table are numbered 1, 2, ... in table order; each interval is non-empty;
// neighbours meet at one bound, which at least one of them holds (no hole between them). Every
// row has its direction's units, its coefficients are 0 beyond its degree, and a row whose rule
// inverts the forward rows does so for its own type.
constexpr bool WellFormed(const TypeTables& tables, Direction direction) {
    const std::span<const Row> rows = tables.Rows(direction);
    const bool forward = direction == Direction::kForward;
    const Unit signal =
        std::holds_alternative<TcType>(tables.type) ? Unit::kMillivolts : Unit::kOhms;
    const Range& range = TypeData(tables.type).Accepted(direction);
    if (rows.empty() || !StartsAtOrAbove(rows.front().lower, range) ||
        !EndsAt(rows.back().upper, range))
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.number != static_cast<int>(i) + 1) return false;
        if (row.lower.present && row.upper.present && !(row.lower.value < row.upper.value))
            return false;
        if (row.form.input != (forward ? Unit::kCelsius : signal)) return false;
        if (forward ? row.form.output == Unit::kCelsius : row.form.output != Unit::kCelsius)
            return false;
        for (std::size_t k = static_cast<std::size_t>(row.form.degree) + 1; k < row.c.size(); ++k)
            if (row.c[k] != 0.0) return false;
        if (row.rule == Rule::kInverseOfForward && !InvertsItsForwardRows(row, tables, signal))
            return false;
        if (i == 0) continue;
        const Row& previous = rows[i - 1];
        if (!previous.upper.present || !row.lower.present) return false;
        if (previous.upper.value != row.lower.value) return false;
        if (!previous.upper.inclusive && !row.lower.inclusive) return false;
    }
    return true;
}

constexpr bool AllWellFormed() {
    for (const TypeTables& tables : kTables)
        if (!WellFormed(tables, Direction::kForward) || !WellFormed(tables, Direction::kReverse))
            return false;
    return true;
}

constexpr Counts Count() {
    Counts counts;
    for (const TypeTables& tables : kTables) {
        const std::size_t family = std::holds_alternative<TcType>(tables.type) ? 0 : 1;
        for (const Direction direction : {Direction::kForward, Direction::kReverse}) {
            const std::span<const Row> rows = tables.Rows(direction);
            const std::size_t way = direction == Direction::kForward ? 0 : 1;
            counts.rows[family][way] += static_cast<int>(rows.size());
            const Bound& first = rows.front().lower;
            if (first.present && first.value > TypeData(tables.type).Accepted(direction).lowest)
                ++counts.gaps;
            for (std::size_t i = 1; i < rows.size(); ++i)
                if (rows[i - 1].upper.inclusive && rows[i].lower.inclusive)
                    ++counts.shared[family][way];
        }
    }
    return counts;
}

constexpr bool InCatalogueOrder() {
    for (std::size_t i = 0; i < kTables.size(); ++i)
        if (kTables[i].type != kSensors[i]) return false;
    return true;
}

inline constexpr Counts kCounts = Count();

static_assert(InCatalogueOrder());
static_assert(AllWellFormed());
static_assert(kCounts.rows[0][0] == 33 && kCounts.rows[0][1] == 42);
static_assert(kCounts.rows[1][0] == 25 && kCounts.rows[1][1] == 21);
static_assert(kCounts.shared[0][0] == 0 && kCounts.shared[0][1] == 0);
// Forward: Pt1000 150, BA1 100, BA2 0, G53 50. Reverse: BA1 63.986, BA2 100.
static_assert(kCounts.shared[1][0] == 4 && kCounts.shared[1][1] == 2);
// The gaps on purpose: B forward from above 50 degrees (50 itself is the fixed text), B reverse
// from 0.001 mV, and every resistance thermometer but Pt10 from its first row above 0 ohms. S1
// carries terms up to t^6.
static_assert(kCounts.gaps == 12);
static_assert(kTypeBForward[0].lower.value == 50.0 && !kTypeBForward[0].lower.inclusive);
static_assert(kTypeBReverse[0].lower.value == 0.001 && kTypeBReverse[0].lower.inclusive);
static_assert(kTypeSForward[0].form.degree == 6);

}  // namespace tables_check

}  // namespace fendu
