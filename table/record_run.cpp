#include "record_run.h"

#include <variant>

namespace fendu::table {
namespace {

RecordOutcome Refused(RecordError error) { return {{}, 2, std::move(error)}; }

}  // namespace

RecordOutcome RunRecord(std::string_view record_text, const RecordFileReader& read,
                        Language language, RecordFormat format) {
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
    const std::optional<std::string> file = read ? read(p.standard.path) : std::nullopt;
    if (!file) return Refused(unreadable(p.standard.path));
    std::variant<RecordStandard, RecordError> standard =
        ReadRecordStandard(*file, p.standard.path, p.standard.keys);
    if (auto* e = std::get_if<RecordError>(&standard)) return Refused(std::move(*e));
    const RecordStandard& s = std::get<RecordStandard>(standard);
    const ComputeOutcome computed = ComputeRecord(p.record, s);
    if (!computed.result) return Refused(*computed.error);
    return {RenderRecord(p.record, s, *computed.result, language, format),
            computed.result->pass ? 0 : 3, std::nullopt};
}

}  // namespace fendu::table
