// The record file (docs/record-file.md): TOML read with toml++, and the CSV of the readings alone.
// Reading a file is the caller's: a record names its standard's sensor file and its readings' CSV
// by paths relative to itself, which are checked here (relative, no "..", no control characters)
// and handed to the caller's reader, which is the only thing that ever sees them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "record.h"
#include "record_standard.h"

namespace fendu::table {

// Where the record's standard comes from: its sensor file by its path, and the record's own keys
// of what a sensor file does not say.
struct StandardSource {
    std::string path;  // relative to the record
    StandardKeys keys;
};

struct ParsedRecord {
    Record record;
    StandardSource standard;
    std::string readings_path;  // the CSV the points come from; empty when the record holds them
};

struct ParseOutcome {
    std::optional<ParsedRecord> parsed;
    std::optional<RecordError> error;
};

// The record's text; its points either in [[point]] tables or, with readings = "FILE.csv", left
// for ParseReadingsCsv.
ParseOutcome ParseRecordFile(std::string_view text);

// The readings' CSV: one reading of each a line, "nominal,standard,sensor"; a first line that is
// not numeric is a head; blank lines and lines from "#" are skipped; a UTF-8 byte-order mark is
// dropped. Lines of one nominal value that follow each other make one point, in the order taken.
// Either reading may be empty on a line (the sensor read more often than the standard), not both.
struct CsvOutcome {
    std::vector<RecordPoint> points;
    std::optional<RecordError> error;
};
CsvOutcome ParseReadingsCsv(std::string_view text);

// The number written in a record's text where toml++ found it (line and column from 1, the column
// in code points), without its "_" separators: "3.2651", "1e-3"; empty past the text.
std::string WrittenNumber(std::string_view text, std::size_t line, std::size_t column);

// A path a record may name: relative, of plain components, none of them "." or "..", no
// backslash, colon or control character. The error for one that is not.
std::optional<RecordError> CheckRecordPath(std::string_view path, std::string_view key);

}  // namespace fendu::table
