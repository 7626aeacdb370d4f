// Lines on a terminal and on paper, for every text fendu-table prints (tables, verdicts,
// worksheets, records): the width of a text, wrapping at blanks, grids of columns, and pages
// with their heads and numbers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary.h"

namespace fendu::table {

// Terminal columns of a text, every non-ASCII character counted as two (those written here are
// all wide or of ambiguous width in East Asian fonts).
std::size_t DisplayWidth(std::string_view text);

// Characters of a text (UTF-8 code points): markdown is read rendered, not on a terminal, and its
// columns are padded by these.
std::size_t CodePoints(std::string_view text);

// `text` after blanks that bring it to `width` as `measure` counts it.
void AppendPadded(std::string& out, std::string_view text, std::size_t width,
                  std::size_t (*measure)(std::string_view) = DisplayWidth);

// A text broken at blanks into lines of at most `width` columns, each line after the first
// indented by two blanks; "℃" stays with the number before it, an edition ("60584-1:2013")
// with the "IEC" before it, and a word wider than the line stands alone.
std::vector<std::string> Wrap(std::string_view text, std::size_t width);

// Each text of a list wrapped (Wrap) into its lines, an empty text kept as a blank line.
std::vector<std::string> WrapLines(const std::vector<std::string>& texts, std::size_t width);

// Columns of a grid as wide as their widest cells (DisplayWidth), a row possibly shorter.
std::vector<std::size_t> ColumnWidths(const std::vector<std::vector<std::string>>& rows);

// One line of a grid: each cell in its column's width, `gap` blanks apart, the first `left`
// cells left-aligned and the others right-aligned, no blank at its end.
std::string ColumnLine(const std::vector<std::string>& cells,
                       const std::vector<std::size_t>& widths, std::size_t left = 0,
                       std::size_t gap = 2);

// A ruled grid's line "| 1 |    0 |" (each cell right-aligned in its width, a missing one
// blank) and its rule "+---+------+".
std::string RuledLine(const std::vector<std::string>& cells,
                      const std::vector<std::size_t>& widths);
std::string RuledRule(const std::vector<std::size_t>& widths);

// A block of lines under its heads; a row may hold several lines ("\n" between), which stay on
// one page. A block kept whole starts a new page where it does not fit on this one but fits on
// an empty one; a longer one goes on from where it is, line by line.
struct PageBlock {
    std::vector<std::string> heads;
    std::vector<std::string> rows;
    bool whole = false;
};

// Where a page says "page x of y" ("第 x 页，共 y 页"): the line below the top, or at its foot,
// a blank line after its last.
enum class PageNumber { kBelowTop, kFooter };

struct PageLayout {
    std::vector<std::string> top;  // the lines each page starts with
    int length = 0;                // lines a page, the number's with them; 0: one page
    Language language = Language::kEnglish;
    PageNumber number = PageNumber::kBelowTop;
    bool blank_before_block = true;  // also before heads repeated on a new page
};

// The blocks under the top lines, every line ending in "\n". With a page length, pages of at
// most that many lines, every page but the first after a form feed, each numbered; a block
// continued on a new page repeats its heads, and a block not kept whole never ends a page with
// its heads. Without one, a single page, unnumbered.
std::string Paginate(const PageLayout& layout, const std::vector<PageBlock>& blocks);

// The same with each block after a blank line and the number below the top.
std::string Paginate(const std::vector<std::string>& top, const std::vector<PageBlock>& blocks,
                     int page_length, Language language);

}  // namespace fendu::table
