#include "floors.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

// The core's own tables, evaluator and cut, private to the core: the floors use the same rows.
#include "conversions.h"
#include "rows.h"
#include "tables.h"

namespace fendu::bench {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr double NextUp(double v) {
    if (v == 0.0) return std::numeric_limits<double>::denorm_min();
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return std::bit_cast<double>(v > 0.0 ? bits + 1 : bits - 1);
}

// The rows of one type in one direction: row i holds the inputs from start[i] up to start[i + 1];
// past the last row the starts are infinite.
template <std::size_t K>
struct TypeRows {
    std::array<double, K> start{};
    std::array<const Row*, K> row{};
};

// The smallest double the row holds.
constexpr double Start(const Row& row) {
    if (!row.lower.present) return -kInf;
    return row.lower.inclusive ? row.lower.value : NextUp(row.lower.value);
}

template <std::size_t K, typename Type, std::size_t M>
constexpr std::array<TypeRows<K>, M> ByType(const std::array<Type, M>& types, Direction direction) {
    std::array<TypeRows<K>, M> all{};
    for (Type type : types) {
        const std::span<const Row> rows = TablesOf(type).Rows(direction);
        if (rows.size() > K) throw std::logic_error("more rows than the floor holds");
        TypeRows<K>& picked = all[static_cast<std::size_t>(type)];
        picked.start.fill(kInf);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            picked.start[i] = Start(rows[i]);
            picked.row[i] = &rows[i];
        }
    }
    return all;
}

constexpr auto kTcForward = ByType<5>(kTcTypes, Direction::kForward);
constexpr auto kTcReverse = ByType<9>(kTcTypes, Direction::kReverse);
constexpr auto kRtdForward = ByType<4>(kRtdTypes, Direction::kForward);
constexpr auto kRtdReverse = ByType<3>(kRtdTypes, Direction::kReverse);

// The row that holds x: how many of the later rows start at or below x. No branch.
template <std::size_t K>
const Row& Pick(const TypeRows<K>& rows, double x) {
    std::size_t i = 0;
    for (std::size_t k = 1; k < K; ++k) i += static_cast<std::size_t>(x >= rows.start[k]);
    return *rows.row[i];
}

// The whole text as a number, or none.
std::optional<double> Read(std::string_view text) {
    double x = 0.0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, x);
    if (error != std::errc() || end != last) return std::nullopt;
    return x;
}

// A cut value with its decimals; zero without a sign.
Shown Text(double cut, int decimals) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), cut + 0.0,
                                       std::chars_format::fixed, decimals);
    return {false, std::string(buffer.data(), written.ptr)};
}

const Shown kOutOfRange{true, {}};
const Shown kNothing{false, {}};

// One box: the fixed text of an empty entry, the number read (whole degrees for the Celsius box of
// a thermocouple), the range test, B's fixed text at 50 degrees, the row picked, the core's
// evaluation and cut of that row, the text.
template <std::size_t K>
Shown Floor(const Sensor& type, Direction direction, const TypeRows<K>& rows, std::string_view text,
            int decimals) {
    const TypeInfo& info = TypeData(type);
    const bool forward = direction == Direction::kForward;
    if (text.empty()) {
        const std::optional<std::string_view> fixed =
            forward ? (info.nominal_on_empty ? std::optional(info.nominal_text) : std::nullopt)
                    : info.empty_resistance_text;
        return fixed ? Shown{false, std::string(*fixed)} : kNothing;
    }
    const std::optional<double> read = Read(text);
    if (!read) return kNothing;
    const bool whole = forward && std::holds_alternative<TcType>(type);
    const double x = whole ? std::nearbyint(*read) : *read;
    if (!info.Accepted(direction).Accepts(x)) return kOutOfRange;
    if (whole && type == Sensor(TcType::B) && x == 50.0) return {false, std::string(kBAtFiftyText)};
    if (!(x >= rows.start[0])) return kNothing;  // in the gap below the first row
    const Row& row = Pick(rows, x);
    return Text(Cut(row, Evaluate(row, x)), decimals);
}

std::size_t Index(TcType type) { return static_cast<std::size_t>(type); }
std::size_t Index(RtdType type) { return static_cast<std::size_t>(type); }

}  // namespace

Shown FloorCelsiusToEmf(TcType type, std::string_view celsius_text) {
    return Floor(type, Direction::kForward, kTcForward[Index(type)], celsius_text, 3);
}

Shown FloorEmfToCelsius(TcType type, std::string_view emf_text) {
    return Floor(type, Direction::kReverse, kTcReverse[Index(type)], emf_text, 2);
}

Shown FloorCelsiusToOhms(RtdType type, std::string_view celsius_text) {
    return Floor(type, Direction::kForward, kRtdForward[Index(type)], celsius_text, 3);
}

Shown FloorOhmsToCelsius(RtdType type, std::string_view ohms_text) {
    return Floor(type, Direction::kReverse, kRtdReverse[Index(type)], ohms_text, 3);
}

}  // namespace fendu::bench
