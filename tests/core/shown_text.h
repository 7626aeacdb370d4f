// What the window writes into the partner box for one entry, computed through the same core calls
// as its handlers: numeric test, text to number, converter, cut, general text, display pattern.
// The thermocouple temperature box reads whole numbers; every other box reads doubles.
#pragma once

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "fendu/number_text.h"
#include "fendu/result_list.h"
#include "fendu/rtd.h"
#include "fendu/thermocouple.h"

namespace fendu::test {

// Answers that are not a written text.
inline constexpr std::string_view kOutOfRange = "<out of range>";
inline constexpr std::string_view kChooseType = "<choose type>";
inline constexpr std::string_view kNothing = "<nothing>";  // ignored, or in range but no segment

// ShowResult without the window: the general text read back and formatted with the pattern.
inline std::string Shown(double value, Pattern pattern) {
    return FormatWithPattern(GeneralText(value), pattern);
}

// The texts written, in order; two writes read "first then second".
inline std::string Join(const std::string& so_far, const std::string& next) {
    return so_far.empty() ? next : so_far + " then " + next;
}

// Temperature box of the thermocouple panel, into the EMF box.
inline std::string ShownForTcTemperature(std::string_view type_text, std::string_view entry) {
    const auto type = FindTcType(type_text);
    if (!type) return std::string(kChooseType);
    if (!IsNumeric(entry)) return std::string(kNothing);
    const auto whole = TextToWholeNumber(entry);
    if (!whole) return std::string(kOutOfRange);  // no whole-number form: far outside every range
    const auto conversion = TcTemperatureToEmf(*type, static_cast<double>(*whole));
    if (conversion.out_of_range) return std::string(kOutOfRange);
    std::string written;
    for (const EmfOutput& output : conversion.results)
        written = Join(written, output.is_fixed_text ? std::string(kTcFixedEmfText)
                                                     : Shown(output.value, Pattern::kThousandths));
    return written.empty() ? std::string(kNothing) : written;
}

// EMF box of the thermocouple panel, into the temperature box.
inline std::string ShownForTcEmf(std::string_view type_text, std::string_view entry,
                                 bool active = true) {
    const TcEmfAnswer answer = TcEmfToTemperature(type_text, entry, active);
    switch (answer.outcome) {
        case TcEmfOutcome::kChooseType:
            return std::string(kChooseType);
        case TcEmfOutcome::kOutOfRange:
            return std::string(kOutOfRange);
        case TcEmfOutcome::kResult:
            return Shown(answer.temperature, Pattern::kHundredths);
        case TcEmfOutcome::kIgnored:
        case TcEmfOutcome::kNoResult:
            break;
    }
    return std::string(kNothing);
}

inline std::optional<RtdType> FindRtdType(std::string_view name) {
    for (RtdType type : kRtdTypes)
        if (RtdTypeData(type).name == name) return type;
    return std::nullopt;
}

// Both boxes of the RTD panel: the uncut values of the converter, cut and shown with "#0.000".
inline std::string ShownForRtd(const Conversion<double>& conversion, double (*cut)(double)) {
    if (conversion.out_of_range) return std::string(kOutOfRange);
    std::string written;
    for (double value : conversion.results)
        written = Join(written, Shown(cut(value), Pattern::kThousandths));
    return written.empty() ? std::string(kNothing) : written;
}

inline std::string ShownForRtdTemperature(std::string_view type_name, std::string_view entry) {
    const auto value = TextToDouble(entry);
    if (!value) return std::string(kNothing);
    return ShownForRtd(RtdTemperatureToResistance(*FindRtdType(type_name), *value), CutThousandths);
}

inline std::string ShownForRtdResistance(std::string_view type_name, std::string_view entry) {
    const auto value = TextToDouble(entry);
    if (!value) return std::string(kNothing);
    return ShownForRtd(RtdResistanceToTemperature(*FindRtdType(type_name), *value), CutHundredths);
}

// One case of an entry-to-shown-text table.
struct EntryRow {
    const char* name;
    const char* type;
    const char* entry;
    const char* shown;
};

// How GoogleTest prints a row: its name only.
inline void PrintTo(const EntryRow& row, std::ostream* out) { *out << row.name; }

// A GoogleTest parameter name from a row name: letters and digits kept, the rest "_".
inline std::string TestName(std::string_view name) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

}  // namespace fendu::test
