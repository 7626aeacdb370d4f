// The sensor file: one calibrated sensor's certificate and own function as a small TOML document
// (docs/sensor-file.md describes it, docs/examples/sensors/ holds one of each kind). It is read
// with toml++ (header-only, without exceptions, so that it builds for wasm32 as well) and written
// in a fixed layout whose numbers are the shortest decimals that read back as the same doubles
// (std::to_chars), so a written file reads back to the same sensor, bit for bit.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "fendu/sensor.h"
#include "vocabulary.h"

namespace fendu::table {

enum class SensorFileProblem {
    kSyntax,        // not TOML: `detail` is the parser's description, `line` where
    kMissingKey,    // `key` is required here
    kWrongType,     // `key` holds another kind of value than `detail` names
    kOutOfRange,    // `key`'s value lies outside `detail` (the allowed range)
    kUnknownValue,  // `key`'s text is none of `detail` (the allowed values)
    kUnknownKey,    // `key` is no key of this kind of sensor (a misspelt coefficient)
    kConflict,      // `key` and `detail` may not both be given
    kNotFitted,     // the thermocouple's points do not give its deviation function: `detail`
};

struct SensorFileError {
    SensorFileProblem what = SensorFileProblem::kSyntax;
    std::string key;     // "sprt.a8", "certificate.date", "range"
    std::string detail;  // the allowed range or values, or the parser's words
    int line = 0;        // 1-based, 0 when unknown
};

// The sensor the text describes, or the first problem found.
std::variant<OwnSensor, SensorFileError> ReadSensorFile(std::string_view text);

// The sensor as a sensor file's text (UTF-8, "\n" line ends).
std::string WriteSensorFile(const OwnSensor& sensor);

// One line, no trailing period: "sensor file: sprt.a8: not a number" and its Chinese form.
std::string SensorFileErrorText(const SensorFileError& error, Language language);

// "platinum", "sprt", "thermocouple": the names of the kinds in the file.
std::string_view KindName(OwnKind kind);

// The shortest decimal that reads back as the same double, in scientific form for coefficients
// ("-1.23456789e-04") or plain where that is shorter to read ("25.544261"): std::to_chars, the
// same text on every platform and locale.
std::string ExactDecimal(double value, bool scientific);

}  // namespace fendu::table
