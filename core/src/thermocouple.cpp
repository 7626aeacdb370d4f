#include "fendu/thermocouple.h"

namespace fendu {

std::string_view TcTypeName(TcType type) {
    static constexpr std::string_view kNames[] = {"S", "R", "B", "K", "N", "E", "J", "T"};
    return kNames[static_cast<int>(type)];
}
std::optional<TcType> FindTcType(std::string_view list_text) {
    for (TcType type : kTcTypes) {
        if (TcTypeName(type) == list_text) return type;
    }
    return std::nullopt;
}
Range TcTemperatureRange(TcType) { return {0.0, 0.0}; }
Range TcEmfRange(TcType) { return {0.0, 0.0}; }
Conversion<EmfOutput> TcTemperatureToEmf(TcType, double) { return {}; }
TcEmfAnswer TcEmfToTemperature(std::string_view, std::string_view, bool) { return {}; }

}  // namespace fendu
