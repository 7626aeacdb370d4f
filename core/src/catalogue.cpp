#include "fendu/catalogue.h"

#include <algorithm>

namespace fendu {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Matches(std::string_view name, std::string_view text, NameMatch match) {
    if (match == NameMatch::kExact) return name == text;
    return name.size() == text.size() &&
           std::equal(name.begin(), name.end(), text.begin(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::optional<Sensor> FindType(std::string_view name, NameMatch match) {
    for (const Sensor& type : kSensors)
        if (Matches(TypeData(type).name, name, match)) return type;
    return std::nullopt;
}

std::optional<TcType> FindTcType(std::string_view name) {
    const std::optional<Sensor> type = FindType(name, NameMatch::kExact);
    if (!type || !std::holds_alternative<TcType>(*type)) return std::nullopt;
    return std::get<TcType>(*type);
}

}  // namespace fendu
