// The comparison record printed: head, readings, results, uncertainty budget and conclusion, in
// English or in Chinese as the regulation titles its record (JJG 229 for platinum resistance
// thermometers, JJG 351 for base-metal and JJG 141 for noble-metal thermocouples); as text on A4
// pages ("page x of y"), markdown, CSV (with a UTF-8 byte-order mark when it holds Chinese) or
// JSON. RunRecord is what `fendu-table --record FILE` and the page call.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "record.h"
#include "record_file.h"

namespace fendu::table {

enum class RecordFormat { kText, kMarkdown, kCsv, kJson };

// The lines of one A4 page of text, its last one "page x of y".
inline constexpr int kRecordPageLines = 64;

// The record's text in one format; the record and its result as ComputeRecord gave them.
std::string RenderRecord(const Record& record, const RecordStandard& standard,
                         const RecordResult& result, Language language, RecordFormat format);

// A file the record names, by its path relative to the record (already checked by
// CheckRecordPath): its text, or none when it cannot be read.
using RecordFileReader = std::function<std::optional<std::string>(std::string_view path)>;
// A sensor file's text (or the record's inline [standard] keys) made a standard; the sensor file
// reader plugs in here. An outcome with neither a standard nor an error: not a sensor file.
using SensorFileReader = std::function<StandardOutcome(std::string_view toml_text)>;

struct RecordOutcome {
    std::string text;   // the record; empty when refused
    int exit_code = 0;  // 0 every point passes, 3 one fails, 2 the input is refused
    std::optional<RecordError> error;
};

// Read, compute and print a record. The standard is taken from its keys by CertificateStandard,
// and where those are not certificate values, by sensor_file.
RecordOutcome RunRecord(std::string_view record_text, const RecordFileReader& read,
                        Language language, RecordFormat format,
                        const SensorFileReader& sensor_file = {});

}  // namespace fendu::table
