// A record from its text to its print: what `fendu-table --record FILE` and the page call. The
// caller reads files; this reads, computes and prints.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "record.h"
#include "record_file.h"
#include "record_render.h"

namespace fendu::table {

// A file the record names, by its path relative to the record (already checked by
// CheckRecordPath): its text, or none when it cannot be read.
using RecordFileReader = std::function<std::optional<std::string>(std::string_view path)>;
struct RecordOutcome {
    std::string text;   // the record; empty when refused
    int exit_code = 0;  // 0 every point passes, 3 one fails, 2 the input is refused
    std::optional<RecordError> error;
};

// Read, compute and print a record; its standard is the sensor file it names.
RecordOutcome RunRecord(std::string_view record_text, const RecordFileReader& read,
                        Language language, RecordFormat format);

}  // namespace fendu::table
