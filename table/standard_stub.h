// TEMPORARY STUB, deleted when the core's fendu/standard.h is merged: the same declarations, and
// no type has standard functions yet.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fendu/catalogue.h"

namespace fendu {

struct StandardFunction {
    std::string_view edition;
    Range temperature;
    Range signal;
};

inline std::optional<StandardFunction> FindStandard(const Sensor&) { return std::nullopt; }
inline std::string_view NoStandardReason(const Sensor&) { return "no standard functions yet"; }
inline std::string_view NoStandardReasonZh(const Sensor&) { return "尚无标准函数"; }
inline long double StandardValue(const Sensor&, long double) { return 0; }
inline long double StandardSlope(const Sensor&, long double) { return 1; }
inline std::optional<std::int64_t> StandardSignalThousandths(const Sensor&, std::int64_t,
                                                             std::int64_t = 0) {
    return std::nullopt;
}
inline std::optional<std::int64_t> StandardCelsiusHundredths(const Sensor&, std::int64_t,
                                                             std::int64_t = 0) {
    return std::nullopt;
}

}  // namespace fendu
