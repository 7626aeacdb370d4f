// The thermocouple catalogue: the eight types, their names and their accepted ranges. The
// conversions answer per entry box (fendu/boxes.h).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace fendu {

// The eight thermocouple types, in catalogue order; each is named by its letter.
enum class TcType { S, R, B, K, N, E, J, T };

inline constexpr std::array<TcType, 8> kTcTypes = {TcType::S, TcType::R, TcType::B, TcType::K,
                                                   TcType::N, TcType::E, TcType::J, TcType::T};

// "S", "R", "B", "K", "N", "E", "J" or "T".
std::string_view TcTypeName(TcType type);

// The type whose name equals the text exactly (case-sensitive), comparing S, R, B, K, N, E, J, T
// in this order; no value when none does.
std::optional<TcType> FindTcType(std::string_view name);

struct Range {
    double lowest;   // accepted
    double highest;  // accepted
};

// One row of the catalogue.
struct TcTypeInfo {
    std::string_view name;  // "S" .. "T"
    Range temperature;      // degrees Celsius
    Range emf;              // millivolts
};

// clang-format off
// The catalogue, indexed by TcType. N's EMF range starts at -3.99 and E's ends at 76.373: these
// are the bounds the EMF-to-temperature conversion checks. B's temperature range starts at 0, but
// only from 50 degrees is there anything to show, and its EMFs convert only from 0.001 mV.
inline constexpr std::array<TcTypeInfo, 8> kTcTypeInfo = {{
    {"S", {-50, 1799.9}, {-0.236, 19.168}},
    {"R", {-50, 1775.1}, {-0.227, 21.192}},
    {"B", {0, 1820},     {0, 13.82}},
    {"K", {-150, 1372},  {-4.917, 54.873}},
    {"N", {-200, 1372},  {-3.99, 50.084}},
    {"E", {-270, 1000},  {-9.835, 76.373}},
    {"J", {-210, 1200},  {-8.095, 69.553}},
    {"T", {-270, 400},   {-6.258, 20.872}},
}};
// clang-format on

// The accepted temperature range in degrees Celsius, both ends accepted (S: -50 .. 1799.9).
Range TcTemperatureRange(TcType type);

// The accepted EMF range in millivolts, both ends accepted (B: 0 .. 13.82).
Range TcEmfRange(TcType type);

}  // namespace fendu
