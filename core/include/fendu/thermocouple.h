// Thermocouple types and the two thermocouple conversions, temperature to EMF and back.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "fendu/result_list.h"

namespace fendu {

// The eight thermocouple types in list order; each is identified by the exact text of its item in
// the type list.
enum class TcType { S, R, B, K, N, E, J, T };

inline constexpr std::array<TcType, 8> kTcTypes = {TcType::S, TcType::R, TcType::B, TcType::K,
                                                   TcType::N, TcType::E, TcType::J, TcType::T};

// "S", "R", "B", "K", "N", "E", "J" or "T".
std::string_view TcTypeName(TcType type);

// The type whose name equals the list text exactly (case-sensitive), comparing S, R, B, K, N, E,
// J, T in this order; no value when none does (nothing chosen yet).
std::optional<TcType> FindTcType(std::string_view list_text);

struct Range {
    double lowest;   // accepted
    double highest;  // accepted
};

// One row of the catalogue.
struct TcTypeInfo {
    std::string_view name;  // the list text
    Range temperature;      // degrees Celsius
    Range emf;              // millivolts
};

// clang-format off
// The catalogue, indexed by TcType. N's EMF range starts at -3.99 and E's ends at 76.373: these
// are the bounds the EMF-to-temperature conversion checks.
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

// What the EMF box receives from one matching segment: a value already cut to thousandths, to be
// shown with "#0.000", or the fixed text of type B at exactly 50 degrees, assigned as it is.
struct EmfOutput {
    bool is_fixed_text = false;
    double value = 0.0;  // cut millivolts; meaningless for the fixed text
};

// Type B at exactly 50 degrees Celsius.
inline constexpr std::string_view kTcFixedEmfText = "0.002";

// Temperature (a whole number of degrees held in a double) to EMF: the range check, then the
// special value, then every segment of the type in table order, each cut (millivolt rows to
// thousandths, the microvolt rows of S floored to whole microvolts first). With the tables as they
// stand the list holds at most one output; it is empty for B at 0 .. 49.
Conversion<EmfOutput> TcTemperatureToEmf(TcType type, double t);

// The five answers of the EMF-to-temperature conversion.
enum class TcEmfOutcome {
    kChooseType,  // no type chosen: the window shows the choose-type notice
    kIgnored,     // box not active or text not numeric: nothing happens
    kOutOfRange,  // the window empties the EMF box and shows the out-of-range notice
    kResult,      // temperature holds the value to show with "#0.00"
    kNoResult,    // in range but in no segment (B below 0.001 mV): nothing happens
};

struct TcEmfAnswer {
    TcEmfOutcome outcome = TcEmfOutcome::kIgnored;
    double temperature = 0.0;  // degrees Celsius, cut to hundredths; only with kResult
};

// The whole EMF-to-temperature path of the EMF box: the type from the list text (tested before
// anything else), the focus guard (the box is active and its text numeric), the range check, the
// one matching segment, the cut.
TcEmfAnswer TcEmfToTemperature(std::string_view type_text, std::string_view emf_text,
                               bool emf_box_active);

}  // namespace fendu
