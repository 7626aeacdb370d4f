// The two directions of the window against each other: a temperature typed into one box, the
// signal the partner box shows for it, and what that signal, typed back, shows as temperature.
// Every whole degree of a thermocouple type, every tenth of a degree of a resistance thermometer,
// each through the boxes' own core calls.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "tables.h"

namespace fendu::test {

struct TwoWayPoint {
    double t = 0.0;              // the temperature typed
    std::string shown;           // the signal shown for it
    std::optional<double> back;  // the temperature shown for that signal, if it converts
    int segment = 0;             // the reverse segment that converted it, 1-based; 0 if none
};

// The reverse row of a type that holds x, 1-based (the later where two do); 0 when none does.
template <typename Row>
int SegmentHolding(std::span<const Row> rows, double x) {
    int number = 0;
    for (const Row& row : rows)
        if (Holds(row, x)) number = row.number;
    return number;
}

// A number as the user types it: its shortest text ("-199.9", "1200").
inline std::string Typed(double x) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, x);
    return std::string(text, end.ptr);
}

// The value a box's last write shows, read back from its general text; none when it writes
// nothing or only a fixed text.
inline std::optional<double> LastValue(const BoxUpdate& update) {
    if (update.kind != BoxUpdate::Kind::kWrite || !update.writes.back().general_text)
        return std::nullopt;
    return TextToDouble(*update.writes.back().general_text);
}

// Every whole degree of the type's range that shows an EMF (B from 50 degrees).
template <typename Visit>
void WalkTcTwoWay(TcType type, const Visit& visit) {
    const Range range = TypeData(type).temperature;
    for (double t = std::ceil(range.lowest); t <= range.highest; t += 1.0) {
        const BoxUpdate forward = CelsiusToEmf(type, Typed(t));
        if (forward.kind != BoxUpdate::Kind::kWrite) continue;
        TwoWayPoint point;
        point.t = t;
        point.shown = forward.writes.back().text;
        point.back = LastValue(EmfToCelsius(type, point.shown));
        if (point.back)
            point.segment = SegmentHolding(TablesOf(type).reverse, *TextToDouble(point.shown));
        visit(point);
    }
}

// Every tenth of a degree of the type's range.
template <typename Visit>
void WalkRtdTwoWay(RtdType type, const Visit& visit) {
    const TypeInfo& info = TypeData(type);
    for (long tenths = std::lround(info.temperature.lowest * 10);
         tenths <= std::lround(info.temperature.highest * 10); ++tenths) {
        TwoWayPoint point;
        point.t = static_cast<double>(tenths) / 10.0;  // the double the text of the tenth reads as
        point.shown = CelsiusToOhms(type, Typed(point.t)).writes.back().text;
        point.back = LastValue(OhmsToCelsius(type, point.shown));
        if (point.back)
            point.segment = SegmentHolding(TablesOf(type).reverse, *TextToDouble(point.shown));
        visit(point);
    }
}

}  // namespace fendu::test
