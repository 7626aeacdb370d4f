#include "vocabulary.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>
#include <variant>

#include "fendu/boxes.h"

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

std::string EntryText(std::int64_t n, int decimals) {
    // The digits of |n| (computed on the unsigned value, so the most negative n has one too),
    // with at least one before the point.
    const std::uint64_t magnitude =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string digits(buffer.data(), result.ptr);
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - places, 1, '.');
    if (n < 0) digits.insert(0, 1, '-');
    return digits;
}

std::string PlainDecimal(std::int64_t n, int decimals) {
    std::string text = EntryText(n, decimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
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
