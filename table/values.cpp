#include "values.h"

#include <cmath>
#include <variant>

#include "fendu/booklet.h"
#include "fendu/fixed_point.h"
#include "fendu/standard.h"

namespace fendu::table {
namespace {

constexpr std::string_view kBooklet = "booklet";

std::optional<std::int64_t> BookletDegreeEmf(TcType type, std::int64_t t) {
    if (t == 0) return 0;
    return CellUnits(CellText(type, Direction::kForward, EntryText(t, 0)), 3);
}

// a / b rounded to nearest, halves away from zero; b > 0.
std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) {
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The span narrowed and widened to the grid points that have a value, starting from a guess a
// step or two off at most.
template <typename Has>
Span Settled(Span span, const Has& has) {
    while (span.first < span.last && !has(span.first)) ++span.first;
    while (has(span.first - 1)) --span.first;
    while (span.last > span.first && !has(span.last)) --span.last;
    while (has(span.last + 1)) ++span.last;
    return span;
}

}  // namespace

std::optional<std::int64_t> CellUnits(std::string_view text, int places) {
    // A cell's text has exactly its places: "25.00" at 2, never "25" nor "25.0".
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos ||
        text.size() - point - 1 != static_cast<std::size_t>(places))
        return std::nullopt;
    const ParsedDecimal parsed = ParseDecimal(text);
    if (parsed.problem || text.starts_with('+')) return std::nullopt;
    return UnitsAt(parsed.value, places);
}

std::optional<fendu::FixedPoint> CellNumber(std::string_view text) {
    // A cell's text is "-"? digits "." digits, as the window writes it: read in one pass.
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (text.empty() || point == 0 || point == std::string_view::npos || point + 1 == text.size() ||
        text.size() > 19)
        return std::nullopt;
    std::int64_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point) continue;
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        units = units * 10 + (text[i] - '0');
    }
    return fendu::FixedPoint{negative ? -units : units, static_cast<int>(text.size() - point - 1)};
}

std::optional<fendu::FixedPoint> ExactStandardValue(const Sensor& sensor, Direction direction,
                                                    fendu::FixedPoint entry,
                                                    std::int64_t reference_junction, int places) {
    return ExactStandardValue(sensor, direction, entry, fendu::FixedPoint{reference_junction, 2},
                              places);
}

std::optional<fendu::FixedPoint> ExactStandardValue(const Sensor& sensor, Direction direction,
                                                    fendu::FixedPoint entry, fendu::FixedPoint ref,
                                                    int places) {
    // The entry with its trailing zeros dropped: "1084.6200" is 1084.62.
    while (entry.places > 0 && entry.units % 10 == 0) {
        entry.units /= 10;
        --entry.places;
    }
    const std::optional<std::int64_t> units = direction == Direction::kForward
                                                  ? StandardSignal(sensor, entry, ref, places)
                                                  : StandardCelsius(sensor, entry, ref, places);
    return units ? std::optional<fendu::FixedPoint>(fendu::FixedPoint{*units, places})
                 : std::nullopt;
}

bool HasStandard(const Sensor& sensor) { return FindStandard(sensor).has_value(); }

std::string_view NoStandardReason(const Sensor& sensor, Language language) {
    return language == Language::kChinese ? fendu::NoStandardReasonZh(sensor)
                                          : fendu::NoStandardReason(sensor);
}

std::string_view FunctionsName(const Sensor& sensor, Functions functions) {
    if (functions == Functions::kBooklet) return kBooklet;
    const std::optional<StandardFunction> standard = FindStandard(sensor);
    return standard ? standard->edition : std::string_view();
}

std::optional<std::int64_t> ReferenceEmf(TcType type, Functions functions,
                                         std::int64_t reference_junction) {
    if (functions == Functions::kStandard)
        return StandardSignalThousandths(type, reference_junction, 0);
    const std::int64_t whole = FloorDiv(reference_junction, 100);
    const std::int64_t hundredths = reference_junction - whole * 100;
    const std::optional<std::int64_t> below = BookletDegreeEmf(type, whole);
    if (hundredths == 0 || !below) return below;
    const std::optional<std::int64_t> above = BookletDegreeEmf(type, whole + 1);
    if (!above) return std::nullopt;
    return RoundedQuotient(*below * (100 - hundredths) + *above * hundredths, 100);
}

std::optional<std::int64_t> Value(const Sensor& sensor, Functions functions, Direction direction,
                                  std::int64_t n, int decimals, std::int64_t reference_junction) {
    const bool forward = direction == Direction::kForward;
    if (functions == Functions::kStandard) {
        // Entries finer than hundredths of a degree or thousandths of the unit (a bench's
        // 99.987 degrees) through the functions of any decimal; the value at the same places.
        const fendu::FixedPoint ref{reference_junction, 2};
        if (forward && decimals > 2)
            return StandardSignal(sensor, fendu::FixedPoint{n, decimals}, ref, 3);
        if (!forward && decimals > 3)
            return StandardCelsius(sensor, fendu::FixedPoint{n, decimals}, ref, 2);
        return forward ? StandardSignalThousandths(sensor, n * PowerOfTen(2 - decimals),
                                                   reference_junction)
                       : StandardCelsiusHundredths(sensor, n * PowerOfTen(3 - decimals),
                                                   reference_junction);
    }
    return CellUnits(ValueText(sensor, functions, direction, n, decimals, reference_junction),
                     forward ? 3 : 2);
}

std::optional<std::int64_t> StandardValueAt(const Sensor& sensor, Direction direction,
                                            std::int64_t n, int decimals,
                                            fendu::FixedPoint reference_junction) {
    const fendu::FixedPoint entry{n, decimals};
    return direction == Direction::kForward ? StandardSignal(sensor, entry, reference_junction, 3)
                                            : StandardCelsius(sensor, entry, reference_junction, 2);
}

std::string ValueText(const Sensor& sensor, Functions functions, Direction direction,
                      std::int64_t n, int decimals, std::int64_t reference_junction) {
    const bool forward = direction == Direction::kForward;
    if (functions == Functions::kStandard) {
        const std::optional<std::int64_t> value =
            Value(sensor, functions, direction, n, decimals, reference_junction);
        return value ? EntryText(*value, forward ? 3 : 2) : std::string();
    }
    const TcType* tc = std::get_if<TcType>(&sensor);
    if (tc == nullptr || reference_junction == 0)
        return CellText(sensor, direction, EntryText(n, decimals));
    const std::optional<std::int64_t> reference = ReferenceEmf(*tc, functions, reference_junction);
    if (!reference) return {};
    if (forward) {
        const std::optional<std::int64_t> emf =
            CellUnits(CellText(sensor, Direction::kForward, EntryText(n, decimals)), 3);
        return emf ? EntryText(*emf - *reference, 3) : std::string();
    }
    return CellText(sensor, Direction::kReverse,
                    EntryText(n * PowerOfTen(3 - decimals) + *reference, 3));
}

Span ValueSpan(const Sensor& sensor, Functions functions, Direction direction, int decimals,
               std::int64_t reference_junction) {
    const TcType* tc = std::get_if<TcType>(&sensor);
    if (functions == Functions::kBooklet) {
        const std::int64_t reference_emf =
            tc == nullptr ? 0 : ReferenceEmf(*tc, functions, reference_junction).value_or(0);
        // From what the box accepts to what it gives a value for: Pt100 accepts 0 Ω but gives
        // nothing below 18.52 Ω, B nothing below 50 degrees.
        return Settled(
            AcceptedSpan(sensor, direction, decimals, reference_emf), [&](std::int64_t n) {
                return !ValueText(sensor, functions, direction, n, decimals, reference_junction)
                            .empty();
            });
    }
    const std::optional<StandardFunction> standard = FindStandard(sensor);
    if (!standard) return {1, 0};
    const bool forward = direction == Direction::kForward;
    const Range& range = forward ? standard->temperature : standard->signal;
    const double shift = forward || tc == nullptr
                             ? 0.0
                             : static_cast<double>(StandardValue(
                                   sensor, static_cast<long double>(reference_junction) / 100.0L));
    const double scale = std::pow(10.0, decimals);
    const Span guess{static_cast<std::int64_t>(std::ceil((range.lowest - shift) * scale)),
                     static_cast<std::int64_t>(std::floor((range.highest - shift) * scale))};
    return Settled(guess, [&](std::int64_t n) {
        return Value(sensor, functions, direction, n, decimals, reference_junction).has_value();
    });
}

double UncutValue(const Sensor& sensor, Functions functions, double t) {
    if (functions == Functions::kBooklet) return BookletUncutValue(sensor, t);
    return static_cast<double>(StandardValue(sensor, static_cast<long double>(t)));
}

double Slope(const Sensor& sensor, Functions functions, double t) {
    if (functions == Functions::kBooklet) return BookletSlope(sensor, t);
    return static_cast<double>(StandardSlope(sensor, static_cast<long double>(t)));
}

}  // namespace fendu::table
