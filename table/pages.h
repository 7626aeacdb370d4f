// Lines on a terminal and on paper, for every text fendu-table prints (tables, verdicts,
// worksheets): the width of a text, wrapping at blanks, and pages with their heads.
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

// A block of lines under its heads; a row may hold several lines ("\n" between), which stay on
// one page.
struct PageBlock {
    std::vector<std::string> heads;
    std::vector<std::string> rows;
};

// The blocks under the top lines, each after a blank line, every line ending in "\n". With a
// page length, pages of at most that many lines, every page but the first after a form feed,
// each starting with the top, then "page x of y" ("第 x 页，共 y 页"); a block continued on a new
// page repeats its heads, and heads never end a page. Without one, a single page, unnumbered.
std::string Paginate(const std::vector<std::string>& top, const std::vector<PageBlock>& blocks,
                     int page_length, Language language);

}  // namespace fendu::table
