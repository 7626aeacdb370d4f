// The sensor catalogue: the eight thermocouple and eleven resistance-thermometer types, their
// names, their accepted ranges and the texts an empty entry answers with. The conversions answer
// per entry box (fendu/boxes.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

namespace fendu {

// The eight thermocouple types, in catalogue order; each is named by its letter.
enum class TcType { S, R, B, K, N, E, J, T };

inline constexpr std::array<TcType, 8> kTcTypes = {TcType::S, TcType::R, TcType::B, TcType::K,
                                                   TcType::N, TcType::E, TcType::J, TcType::T};

// The eleven resistance-thermometer types, in catalogue order.
enum class RtdType { Pt10, Pt100, Pt1000, Cu10, Cu50, Cu100, BA1, BA2, G53, Pt500, Pt800 };

inline constexpr std::array<RtdType, 11> kRtdTypes = {
    RtdType::Pt10, RtdType::Pt100, RtdType::Pt1000, RtdType::Cu10,  RtdType::Cu50, RtdType::Cu100,
    RtdType::BA1,  RtdType::BA2,   RtdType::G53,    RtdType::Pt500, RtdType::Pt800};

// A type of either family.
using Sensor = std::variant<TcType, RtdType>;

// The two boxes of a pair: an entry typed into the temperature box converts forward (into
// millivolts or ohms), one typed into the other box converts in reverse.
enum class Direction { kForward, kReverse };

struct Range {
    double lowest;
    double highest;               // accepted
    bool lowest_accepted = true;  // false only for Pt10's 0 ohms

    constexpr bool Accepts(double x) const {
        return (lowest_accepted ? x >= lowest : x > lowest) && x <= highest;
    }
};

// One type of the catalogue.
struct TypeInfo {
    std::string_view name;  // "S" .. "T", "Pt10" .. "Pt800"
    Range temperature;      // degrees Celsius, both ends accepted
    Range signal;           // millivolts or ohms
    // Resistance thermometers only: ohms at 0 degrees as display text ("100.000"), whether an
    // empty temperature entry answers with it, and what an empty resistance entry answers with
    // (the lowest temperature; none for BA1, BA2, G53, Pt500 and Pt800).
    std::string_view nominal_text = {};
    bool nominal_on_empty = false;
    std::optional<std::string_view> empty_resistance_text = std::nullopt;

    constexpr const Range& Accepted(Direction direction) const {
        return direction == Direction::kForward ? temperature : signal;
    }
};

// clang-format off
// The thermocouples, indexed by TcType. N's EMF range starts at -3.99 and E's ends at 76.373:
// these are the bounds the EMF-to-temperature conversion checks. B's temperature range starts at
// 0, but only from 50 degrees is there anything to show, and its EMFs convert only from 0.001 mV.
inline constexpr std::array<TypeInfo, 8> kTcTypeInfo = {{
    {"S", {-50, 1799.9}, {-0.236, 19.168}},
    {"R", {-50, 1775.1}, {-0.227, 21.192}},
    {"B", {0, 1820},     {0, 13.82}},
    {"K", {-150, 1372},  {-4.917, 54.873}},
    {"N", {-200, 1372},  {-3.99, 50.084}},
    {"E", {-270, 1000},  {-9.835, 76.373}},
    {"J", {-210, 1200},  {-8.095, 69.553}},
    {"T", {-270, 400},   {-6.258, 20.872}},
}};

// The resistance thermometers, indexed by RtdType. Every resistance range starts at 0 ohms.
inline constexpr std::array<TypeInfo, 11> kRtdTypeInfo = {{
    {"Pt10",   {-200, 850}, {0, 39.048, false}, "10.000",   true,  "-200.000"},
    {"Pt100",  {-200, 660}, {0, 332.791},       "100.000",  true,  "-200.000"},
    {"Pt1000", {-200, 760}, {0, 3636.666},      "1000.000", true,  "-200.000"},
    {"Cu10",   {-50, 150},  {0, 16.427},        "10.000",   true,  "-50.000"},
    {"Cu50",   {-50, 150},  {0, 116.427},       "50.000",   true,  "-50.000"},
    {"Cu100",  {-50, 150},  {0, 164.27},        "100.000",  true,  "-50.000"},
    {"BA1",    {-200, 650}, {0, 153.294},       "46.000",   false, std::nullopt},
    {"BA2",    {-200, 650}, {0, 333.247},       "100.000",  false, std::nullopt},
    {"G53",    {-50, 150},  {0, 87.063},        "53.000",   false, std::nullopt},
    {"Pt500",  {-200, 850}, {0, 1952.405},      "500.000",  false, std::nullopt},
    {"Pt800",  {-200, 850}, {0, 3123.849},      "800.000",  false, std::nullopt},
}};
// clang-format on

constexpr const TypeInfo& TypeData(TcType type) {
    return kTcTypeInfo[static_cast<std::size_t>(type)];
}
constexpr const TypeInfo& TypeData(RtdType type) {
    return kRtdTypeInfo[static_cast<std::size_t>(type)];
}
constexpr const TypeInfo& TypeData(const Sensor& type) {
    return std::visit([](auto t) -> const TypeInfo& { return TypeData(t); }, type);
}

// Every type, the thermocouples first, each family in catalogue order.
inline constexpr std::array<Sensor, 19> kSensors = {
    TcType::S,       TcType::R,     TcType::B,      TcType::K,      TcType::N,
    TcType::E,       TcType::J,     TcType::T,      RtdType::Pt10,  RtdType::Pt100,
    RtdType::Pt1000, RtdType::Cu10, RtdType::Cu50,  RtdType::Cu100, RtdType::BA1,
    RtdType::BA2,    RtdType::G53,  RtdType::Pt500, RtdType::Pt800};

// The place of a type in kSensors.
constexpr std::size_t SensorIndex(const Sensor& type) {
    if (std::holds_alternative<TcType>(type))
        return static_cast<std::size_t>(std::get<TcType>(type));
    return kTcTypes.size() + static_cast<std::size_t>(std::get<RtdType>(type));
}

static_assert([] {
    for (std::size_t i = 0; i < kSensors.size(); ++i)
        if (SensorIndex(kSensors[i]) != i) return false;
    return true;
}());

// The finest step a graduation table of the type takes in the direction, as decimals: whole
// degrees forward for a thermocouple, tenths for a resistance thermometer; reverse, thousandths of
// a millivolt or hundredths of an ohm.
constexpr int FinestDecimals(const Sensor& type, Direction direction) {
    const bool thermocouple = std::holds_alternative<TcType>(type);
    if (direction == Direction::kForward) return thermocouple ? 0 : 1;
    return thermocouple ? 3 : 2;
}

enum class NameMatch {
    kExact,         // case-sensitive: the window's type list
    kIgnoringCase,  // ASCII letters in either case: "k", "PT100", "ba1"
};

// The type whose name matches the text, comparing the types in the order of kSensors; no value
// when none does.
std::optional<Sensor> FindType(std::string_view name, NameMatch match);

// The thermocouple whose name equals the text exactly, comparing S, R, B, K, N, E, J, T in this
// order; no value when none does.
std::optional<TcType> FindTcType(std::string_view name);

}  // namespace fendu
