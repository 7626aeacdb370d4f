#include "vocabulary.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>
#include <variant>

#include "fendu/boxes.h"
#include "fendu/fixed_point.h"

namespace fendu::table {
namespace {

bool Accepted(const Sensor& sensor, Direction direction, std::int64_t n, int decimals) {
    return ConvertEntry(sensor, direction, EntryText(n, decimals)).kind !=
           BoxUpdate::Kind::kOutOfRange;
}

}  // namespace

bool IsThermocouple(const Sensor& sensor) { return std::holds_alternative<TcType>(sensor); }

std::string_view SensorName(const Sensor& sensor) { return TypeData(sensor).name; }

std::string_view EntryUnit(const Sensor& sensor, Direction direction) {
    if (direction == Direction::kForward) return kCelsius;
    return IsThermocouple(sensor) ? "mV" : "Ω";
}

std::string EntryText(std::int64_t n, int decimals) { return Text({n, decimals}); }

std::string PlainDecimal(std::int64_t n, int decimals) { return PlainText({n, decimals}); }

std::string Filled(std::string_view text, std::initializer_list<std::string_view> parts) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{')) {
        const bool numbered = at + 2 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9' &&
                              text[at + 2] == '}';
        const bool in_turn = at + 1 < text.size() && text[at + 1] == '}';
        out += text.substr(0, at + (numbered || in_turn ? 0 : 1));
        if (numbered) out += parts.begin()[text[at + 1] - '0'];
        if (in_turn) out += parts.begin()[next++];
        text.remove_prefix(at + (numbered ? 3 : in_turn ? 2 : 1));
    }
    return out += text;
}

std::string CellText(const Sensor& sensor, Direction direction, std::string_view entry) {
    BoxUpdate update = ConvertEntry(sensor, direction, entry);
    if (update.kind != BoxUpdate::Kind::kWrite || update.writes.empty()) return {};
    return std::move(update.writes.back().text);
}

Span AcceptedSpan(const Sensor& sensor, Direction direction, int decimals,
                  std::int64_t reference_emf) {
    // From the catalogue's bounds to the grid points the box itself accepts: a step or two at
    // most, and exact whatever the rounding of the bound times the scale.
    const Range& range = TypeData(sensor).Accepted(direction);
    const double shift =
        direction == Direction::kReverse ? static_cast<double>(reference_emf) / 1000.0 : 0.0;
    const double scale = std::pow(10.0, decimals);
    Span span{static_cast<std::int64_t>(std::floor((range.lowest - shift) * scale)),
              static_cast<std::int64_t>(std::ceil((range.highest - shift) * scale))};
    const std::int64_t to_thousandths = PowerOfTen(3 - decimals);
    const auto accepted = [&](std::int64_t n) {
        if (direction == Direction::kForward || reference_emf == 0)
            return Accepted(sensor, direction, n, decimals);
        return Accepted(sensor, direction, n * to_thousandths + reference_emf, 3);
    };
    while (span.first < span.last && !accepted(span.first)) ++span.first;
    while (accepted(span.first - 1)) --span.first;
    while (span.last > span.first && !accepted(span.last)) --span.last;
    while (accepted(span.last + 1)) ++span.last;
    return span;
}

}  // namespace fendu::table
