// The resistance-thermometer catalogue: the eleven types, their nominal resistances, the texts
// an empty entry answers with, and their accepted ranges. The conversions answer per entry box
// (fendu/boxes.h).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace fendu {

// The eleven types, in catalogue order.
enum class RtdType { Pt10, Pt100, Pt1000, Cu10, Cu50, Cu100, BA1, BA2, G53, Pt500, Pt800 };

inline constexpr std::array<RtdType, 11> kRtdTypes = {
    RtdType::Pt10, RtdType::Pt100, RtdType::Pt1000, RtdType::Cu10,  RtdType::Cu50, RtdType::Cu100,
    RtdType::BA1,  RtdType::BA2,   RtdType::G53,    RtdType::Pt500, RtdType::Pt800};

struct RtdTypeInfo {
    std::string_view name;          // "Pt10" .. "Pt800"
    std::string_view nominal_text;  // ohms at 0 degrees as display text, "100.000"
    bool nominal_on_empty;          // an empty temperature entry answers with nominal_text
    // What an empty resistance entry answers with (the lowest temperature); none for BA1, BA2,
    // G53, Pt500 and Pt800.
    std::optional<std::string_view> empty_resistance_text;
    double t_lowest;         // degrees Celsius, accepted
    double t_highest;        // degrees Celsius, accepted
    double r_lowest;         // ohms: 0 for every type
    bool r_lowest_accepted;  // false only for Pt10, whose 0 ohms is out of range
    double r_highest;        // ohms, accepted
};

// clang-format off
// The catalogue, indexed by RtdType.
inline constexpr std::array<RtdTypeInfo, 11> kRtdTypeInfo = {{
    {"Pt10",   "10.000",   true,  "-200.000",   -200, 850, 0, false, 39.048},
    {"Pt100",  "100.000",  true,  "-200.000",   -200, 660, 0, true,  332.791},
    {"Pt1000", "1000.000", true,  "-200.000",   -200, 760, 0, true,  3636.666},
    {"Cu10",   "10.000",   true,  "-50.000",    -50,  150, 0, true,  16.427},
    {"Cu50",   "50.000",   true,  "-50.000",    -50,  150, 0, true,  116.427},
    {"Cu100",  "100.000",  true,  "-50.000",    -50,  150, 0, true,  164.27},
    {"BA1",    "46.000",   false, std::nullopt, -200, 650, 0, true,  153.294},
    {"BA2",    "100.000",  false, std::nullopt, -200, 650, 0, true,  333.247},
    {"G53",    "53.000",   false, std::nullopt, -50,  150, 0, true,  87.063},
    {"Pt500",  "500.000",  false, std::nullopt, -200, 850, 0, true,  1952.405},
    {"Pt800",  "800.000",  false, std::nullopt, -200, 850, 0, true,  3123.849},
}};
// clang-format on

const RtdTypeInfo& RtdTypeData(RtdType type);

}  // namespace fendu
