// The standard of a record from its sensor file (docs/sensor-file.md): its own function gives the
// actual temperature, the signal at a point and the slope; its certificate the expanded
// uncertainty and k; its range the validity. What a sensor file does not say the record adds in
// its [standard] table: the drift since the calibration and, for JJG 229's reduction, R*tp and
// W*(100) as the certificate states them.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "fendu/sensor.h"
#include "record.h"

namespace fendu::table {

// The record's own keys of its standard, besides the sensor file's path.
struct StandardKeys {
    std::optional<double> drift;  // ℃, a rectangular half-width; 0 when absent
    std::optional<double> rtp;    // R*tp, Ω; from the function (R(0.01 ℃)) when absent
    std::optional<double> w100;   // W*(100); from the function when absent
};

RecordStandard StandardFromSensor(const OwnSensor& sensor, const StandardKeys& keys);

// The sensor file's text made the record's standard, or the refusal: the sensor file's own
// problem, or a certificate without an expanded uncertainty. `path` names the file in messages.
std::variant<RecordStandard, RecordError> ReadRecordStandard(std::string_view text,
                                                             std::string_view path,
                                                             const StandardKeys& keys);

}  // namespace fendu::table
