// The text layout: a table's ten columns two blanks apart, or one where two do not fit, else
// two halves; the worksheet's ruled grid; the record's grids on A4 pages.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pages.h"
#include "render.h"

namespace fendu::table {
namespace {

constexpr std::size_t kHalf = kColumns / 2;

struct Widths {
    std::size_t label = 0;
    std::size_t cell = 0;
};

Widths MeasureWidths(std::string_view corner, const std::vector<GridSection>& sections,
                     const std::vector<std::vector<std::array<std::string, kColumns>>>& texts) {
    Widths w{DisplayWidth(corner), 0};
    for (std::size_t s = 0; s < sections.size(); ++s) {
        for (const std::string& column : sections[s].columns)
            w.cell = std::max(w.cell, DisplayWidth(column));
        for (std::size_t r = 0; r < sections[s].rows.size(); ++r) {
            w.label = std::max(w.label, DisplayWidth(sections[s].rows[r].label));
            for (const std::string& cell : texts[s][r]) w.cell = std::max(w.cell, cell.size());
        }
    }
    return w;
}

// One line: the label, then every cell right-aligned after `gap` blanks, no blank at its end.
std::string TextLine(std::string_view label, std::span<const std::string> cells, const Widths& w,
                     std::size_t gap) {
    std::string out;
    AppendPadded(out, label, w.label);
    for (const std::string& cell : cells) {
        out.append(gap, ' ');
        AppendPadded(out, cell, w.cell);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

std::string RenderText(const TableModel& model, const Table& table) {
    // The corner names the unit only when it is plain ASCII ("mV"): "℃" and "Ω" are of ambiguous
    // width and would shift the columns under a CJK font. The title names them.
    const std::string_view corner = model.entry_unit == "mV" ? "mV" : "";
    std::vector<std::vector<std::array<std::string, kColumns>>> texts;
    for (const GridSection& section : model.sections) {
        auto& rows = texts.emplace_back();
        rows.reserve(section.rows.size());
        for (const GridRow& row : section.rows) {
            auto& cells = rows.emplace_back();
            for (std::size_t k = 0; k < kColumns; ++k)
                cells[k] = NumberText(ValueIn(model, row.cells[k]));
        }
    }
    const Widths w = MeasureWidths(corner, model.sections, texts);
    const auto width = static_cast<std::size_t>(table.width);
    // Ten columns two blanks apart, else one blank apart, else two halves.
    const auto fits = [&](std::size_t gap) { return w.label + kColumns * (gap + w.cell) <= width; };
    const bool halves = !fits(1);
    const std::size_t gap = fits(2) || halves ? 2 : 1;

    std::vector<PageBlock> blocks;
    for (std::size_t s = 0; s < model.sections.size(); ++s) {
        const GridSection& section = model.sections[s];
        for (std::size_t half = 0; half < (halves ? 2U : 1U); ++half) {
            const std::size_t first = halves ? half * kHalf : 0;
            const std::size_t count = halves ? kHalf : kColumns;
            // A half holds the rows from the first to the last with an entry of the table in
            // its columns; a half with none is left out.
            const auto in_span = [&](const GridRow& row) {
                return std::any_of(row.cells.begin() + static_cast<std::ptrdiff_t>(first),
                                   row.cells.begin() + static_cast<std::ptrdiff_t>(first + count),
                                   [](const GridCell& cell) { return cell.in_span(); });
            };
            const auto begin = std::find_if(section.rows.begin(), section.rows.end(), in_span);
            const auto end =
                std::find_if(section.rows.rbegin(), section.rows.rend(), in_span).base();
            if (begin >= end) continue;
            PageBlock& block = blocks.emplace_back();
            block.heads = {
                TextLine(corner, std::span(section.columns).subspan(first, count), w, gap)};
            for (auto row = begin; row != end; ++row) {
                const auto r = static_cast<std::size_t>(row - section.rows.begin());
                block.rows.push_back(
                    TextLine(row->label, std::span(texts[s][r]).subspan(first, count), w, gap));
            }
        }
    }

    std::vector<std::string> top;
    for (const std::string& line : model.heading)
        for (std::string& part : Wrap(line, width)) top.push_back(std::move(part));
    for (const std::string& note : model.notes) blocks.push_back({{}, {note}});
    return Paginate(top, blocks, table.page_length, table.language);
}

std::string RenderSheetText(const SheetModel& sheet, std::size_t width, int page_length,
                            Language language) {
    std::vector<std::size_t> widths;
    std::vector<std::string> heads;
    for (const SheetColumn& column : sheet.columns) {
        widths.push_back(column.width);
        heads.push_back(column.head);
    }
    const std::string rule = RuledRule(widths);
    PageBlock block;
    block.heads = {rule, RuledLine(heads, widths), rule};
    for (const auto& row : sheet.rows) block.rows.push_back(RuledLine(row, widths) + "\n" + rule);
    return Paginate(WrapLines(sheet.head, width), {block}, page_length, language);
}

std::string RenderRecordText(const RecordModel& record, int page_length, Language language) {
    const bool zh = language == Language::kChinese;
    // Each part of the record on one page where it fits, a blank line after it.
    std::vector<PageBlock> blocks(1);
    blocks[0].rows = {record.title, ""};
    for (const auto& [key, value] : record.head)
        blocks[0].rows.push_back(key + (zh ? "：" : ": ") + value);
    blocks[0].rows.emplace_back();
    for (const TitledGrid& grid : record.grids) {
        std::vector<std::vector<std::string>> all = {grid.head};
        all.insert(all.end(), grid.rows.begin(), grid.rows.end());
        const std::vector<std::size_t> widths = ColumnWidths(all);
        PageBlock& block = blocks.emplace_back();
        block.heads = {grid.title, ColumnLine(grid.head, widths, grid.left)};
        for (const auto& row : grid.rows) block.rows.push_back(ColumnLine(row, widths, grid.left));
        block.rows.emplace_back();
    }
    blocks.push_back({{}, {record.conclusion_title}});
    for (const std::string& line : record.conclusion) blocks.back().rows.push_back(line);
    for (PageBlock& block : blocks) block.whole = true;
    return Paginate(PageLayout{{}, page_length, language, PageNumber::kFooter, false}, blocks);
}

}  // namespace fendu::table
