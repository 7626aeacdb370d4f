// The faces of a table, a worksheet and a comparison record (model.h): each renderer lays one
// model out, in its own file, and none computes a value. Every text shares its lines, grids and
// pages (pages.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model.h"
#include "refusal.h"
#include "worksheet.h"

namespace fendu::table {

// Columns under the title, wrapped and paged to the table's width and page length
// (render_text.cpp).
std::string RenderText(const TableModel& model, const Table& table);

// The grid, or with a class one entry a row (render_markdown.cpp).
std::string RenderMarkdown(const TableModel& model);

// One line an entry, each naming what the table is (render_csv.cpp).
std::string RenderCsv(const TableModel& model, const Table& table);

// A CSV as it is written: with a UTF-8 byte-order mark before it where it holds any text beyond
// ASCII (Chinese), so that a spreadsheet on a Chinese Windows reads it as UTF-8 rather than in
// the system's code page; an ASCII CSV stays byte for byte as it is.
std::string CsvBytes(std::string csv);

// The worksheet (its model in worksheet.h): text with its head wrapped to `width` under a ruled
// grid, in numbered pages of `page_length` lines (render_text.cpp); markdown (render_markdown.cpp);
// CSV, a row a point with the hand's columns empty and what the sheet is (render_csv.cpp).
std::string RenderSheetText(const SheetModel& sheet, std::size_t width, int page_length,
                            Language language);
std::string RenderSheetMarkdown(const SheetModel& sheet);
std::string RenderSheetCsv(const SheetModel& sheet);

// The comparison record: text in pages of `page_length` lines, "page x of y" at each one's foot,
// a grid kept on one page where a page holds it and else continued under its title and heads
// (render_text.cpp); markdown, a section a grid (render_markdown.cpp).
std::string RenderRecordText(const RecordModel& record, int page_length, Language language);
std::string RenderRecordMarkdown(const RecordModel& record);
// CSV, a grid after a blank line under its title, a cell quoted where it holds a comma, a quote
// or a line break (render_csv.cpp); JSON, {"title", "head": {key: value}, "tables": [{"title",
// "head", "rows"}], "conclusion", "points": [the figures], "pass"} (render_json.cpp).
std::string RenderRecordCsv(const RecordModel& record);
std::string RenderRecordJson(const RecordModel& record);

// The model for a page to draw, with the grid's rows first_row .. first_row + row_count - 1 of
// all sections in order (fewer past the end); see render_json.cpp for its shape.
std::string RenderJson(const TableModel& model, std::size_t first_row, std::size_t row_count);

// A worksheet for a page: {"heading":[its lines above the table, blank ones left out],
// "columns":["序号","温度",...],"units":["","℃","mV",...],"rows":[["1","0","0.000",...],...]},
// a row's cells as many as it fills (the reading and the deviation are the hand's).
std::string RenderSheetJson(const std::vector<std::string>& heading,
                            const std::vector<std::string>& columns,
                            const std::vector<std::string>& units,
                            const std::vector<std::vector<std::string>>& rows);

// A refusal for a page: {"message":…,"field":…,"kind":"outside_range","option":"--at",
// "input":"2000","first":"-150","last":"1372","unit":"℃","step":"1 ℃"}, "field" worded for the
// page's fields (FieldText), kind one of other, not_a_number, outside_range, off_step,
// too_many_places, empty, needs_class, class_by_temperature, no_standard, outside_class,
// reading_not_exact, impossible_reading.
std::string RenderRefusalJson(const Refusal& refusal, Language language);

}  // namespace fendu::table
