#include "record_standard.h"

#include <string>

#include "sensor_file.h"
#include "vocabulary.h"

namespace fendu::table {

RecordStandard StandardFromSensor(const OwnSensor& sensor, const StandardKeys& keys) {
    RecordStandard s;
    const Certificate& c = sensor.certificate;
    const bool thermocouple = sensor.kind == OwnKind::kThermocouple;
    const std::string kind = sensor.kind == OwnKind::kSprt ? "SPRT"
                             : sensor.nominal ? std::string(SensorName(*sensor.nominal))
                                              : "Pt";
    s.name = c.serial.empty() ? kind : kind + " " + c.serial;
    s.certificate = c.number + (!c.number.empty() && !c.date.empty() ? ", " : "") + c.date;
    s.thermocouple = thermocouple;
    if (thermocouple) s.nominal_type = sensor.nominal;
    s.lowest = sensor.lowest;
    s.highest = sensor.highest;
    // The sensor's own function, unrounded: ohms, or mV against a junction at 0 ℃.
    s.celsius = [sensor](double signal) { return Celsius(sensor, signal); };
    s.signal = [sensor](double celsius) { return Signal(sensor, celsius); };
    // Inside the validity range, which the computation checks before it asks for a slope.
    s.slope = [sensor](double celsius) { return Slope(sensor, celsius).value_or(0.0); };
    s.expanded = c.expanded_uncertainty;
    s.k = c.coverage_factor;
    s.drift = keys.drift.value_or(0.0);
    s.rtp = keys.rtp;
    if (!s.rtp)
        if (const auto* sprt = std::get_if<its90::Sprt>(&sensor.function)) s.rtp = sprt->rtp;
    s.w100 = keys.w100;
    return s;
}

std::variant<RecordStandard, RecordError> ReadRecordStandard(std::string_view text,
                                                             std::string_view path,
                                                             const StandardKeys& keys) {
    const std::variant<OwnSensor, SensorFileError> read = ReadSensorFile(text);
    const std::string where(path);
    if (const auto* e = std::get_if<SensorFileError>(&read))
        return RecordError{SensorFileErrorText(*e, Language::kEnglish),
                           SensorFileErrorText(*e, Language::kChinese),
                           where,
                           where,
                           {}};
    const OwnSensor& sensor = std::get<OwnSensor>(read);
    // JJF 1059.1's budget starts from the certificate's U: a standard without one has no budget.
    if (!(sensor.certificate.expanded_uncertainty > 0.0))
        return RecordError{
            "certificate.expanded_uncertainty is missing: the budget needs the "
            "certificate's U in ℃",
            "certificate.expanded_uncertainty 缺失：不确定度评定需要证书的 U（℃）",
            where,
            where,
            {}};
    return StandardFromSensor(sensor, keys);
}

}  // namespace fendu::table
