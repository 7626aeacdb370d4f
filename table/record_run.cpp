#include "record_run.h"

namespace fendu::table {
namespace {

RecordOutcome Refused(RecordError error) { return {{}, 2, std::move(error)}; }

}  // namespace

RecordOutcome RunRecord(std::string_view record_text, const RecordFileReader& read,
                        Language language, RecordFormat format,
                        const SensorFileReader& sensor_file) {
    ParseOutcome parsed = ParseRecordFile(record_text);
    if (!parsed.parsed) return Refused(*parsed.error);
    ParsedRecord& p = *parsed.parsed;
    const auto unreadable = [](const std::string& path) {
        return RecordError{"cannot be read", "无法读取", path, path, {}};
    };
    if (!p.readings_path.empty()) {
        const std::optional<std::string> csv = read ? read(p.readings_path) : std::nullopt;
        if (!csv) return Refused(unreadable(p.readings_path));
        CsvOutcome points = ParseReadingsCsv(*csv);
        if (points.error) {
            points.error->where = p.readings_path + " " + points.error->where;
            points.error->where_zh = p.readings_path + " " + points.error->where_zh;
            return Refused(*points.error);
        }
        p.record.points = std::move(points.points);
    }
    std::string standard_text = p.standard.inline_toml;
    StandardOutcome standard;
    if (!p.standard.path.empty()) {
        const std::optional<std::string> file = read ? read(p.standard.path) : std::nullopt;
        if (!file) return Refused(unreadable(p.standard.path));
        standard_text = *file;
        standard = CertificateStandard(standard_text);
    } else {
        standard = CertificateStandard(record_text, "standard");
    }
    if (!standard.standard && !standard.error && sensor_file) standard = sensor_file(standard_text);
    if (standard.error) return Refused(*standard.error);
    if (!standard.standard)
        return Refused({"is neither certificate values nor a sensor file read here",
                        "既非证书值，也非此处可读的传感器文件",
                        "standard",
                        "standard",
                        {}});
    const ComputeOutcome computed = ComputeRecord(p.record, *standard.standard);
    if (!computed.result) return Refused(*computed.error);
    return {RenderRecord(p.record, *standard.standard, *computed.result, language, format),
            computed.result->pass ? 0 : 3, std::nullopt};
}

}  // namespace fendu::table
