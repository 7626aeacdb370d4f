// The comparison record printed: head, readings, results, uncertainty budget and conclusion, in
// English or in Chinese as the regulation titles its record (JJG 229 for platinum resistance
// thermometers, JJG 351 for base-metal and JJG 141 for noble-metal thermocouples); as text on A4
// pages ("page x of y"), markdown, CSV (with a UTF-8 byte-order mark when it holds Chinese) or
// JSON.
#pragma once

#include <string>
#include <string_view>

#include "record.h"

namespace fendu::table {

enum class RecordFormat { kText, kMarkdown, kCsv, kJson };

// The lines of one A4 page of text, its last one "page x of y".
inline constexpr int kRecordPageLines = 64;

// The record's text in one format; the record and its result as ComputeRecord gave them.
std::string RenderRecord(const Record& record, const RecordStandard& standard,
                         const RecordResult& result, Language language, RecordFormat format);

}  // namespace fendu::table
