#include "pages.h"

#include <algorithm>
#include <utility>

namespace fendu::table {
namespace {

// The lines a row of a block takes: a row may hold several, kept on one page.
std::size_t LineCount(std::string_view row) {
    return static_cast<std::size_t>(std::count(row.begin(), row.end(), '\n')) + 1;
}

std::string PageNumberText(int page, int pages, Language language) {
    const std::string x = std::to_string(page);
    const std::string y = std::to_string(pages);
    return language == Language::kChinese ? "第 " + x + " 页，共 " + y + " 页"
                                          : "page " + x + " of " + y;
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
    std::size_t columns = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ++columns;
        } else if ((byte & 0xC0) != 0x80) {
            columns += 2;  // the first byte of a non-ASCII character
        }
    }
    return columns;
}

// Markdown is read rendered, not on a terminal: its columns are padded by code points.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width,
                  std::size_t (*measure)(std::string_view)) {
    const std::size_t shown = measure(text);
    if (shown < width) out.append(width - shown, ' ');
    out.append(text);
}

std::vector<std::string> Wrap(std::string_view text, std::size_t width) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
        // "℃" stays with its number, an edition with its "IEC".
        if (!words.empty() && (word.starts_with(kCelsius) || words.back().ends_with("IEC"))) {
            words.back().append(" ").append(word);
        } else {
            words.emplace_back(word);
        }
    }
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        if (lines.empty()) {
            lines.push_back(word);
        } else if (DisplayWidth(lines.back()) + 1 + DisplayWidth(word) <= width) {
            lines.back().append(" ").append(word);
        } else {
            lines.push_back("  " + word);
        }
    }
    return lines;
}

std::vector<std::string> WrapLines(const std::vector<std::string>& texts, std::size_t width) {
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        if (text.empty()) lines.emplace_back();
        for (std::string& part : Wrap(text, width)) lines.push_back(std::move(part));
    }
    return lines;
}

std::vector<std::size_t> ColumnWidths(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
    return widths;
}

std::string ColumnLine(const std::vector<std::string>& cells,
                       const std::vector<std::size_t>& widths, std::size_t left, std::size_t gap) {
    std::string line;
    for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
        if (i > 0) line.append(gap, ' ');
        if (i < left) {
            line += cells[i];
            const std::size_t shown = DisplayWidth(cells[i]);
            if (shown < widths[i]) line.append(widths[i] - shown, ' ');
        } else {
            AppendPadded(line, cells[i], widths[i]);
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string RuledLine(const std::vector<std::string>& cells,
                      const std::vector<std::size_t>& widths) {
    std::string line = "|";
    for (std::size_t k = 0; k < widths.size(); ++k) {
        line += ' ';
        AppendPadded(line, k < cells.size() ? std::string_view(cells[k]) : "", widths[k]);
        line += " |";
    }
    return line;
}

std::string RuledRule(const std::vector<std::size_t>& widths) {
    std::string rule = "+";
    for (std::size_t width : widths) rule += std::string(width + 2, '-') + "+";
    return rule;
}

std::string Paginate(const PageLayout& layout, const std::vector<PageBlock>& blocks) {
    const auto length = static_cast<std::size_t>(layout.length);
    const bool footer = layout.number == PageNumber::kFooter;
    // Laid out first, so that every page can say how many there are. A page's own lines are its
    // top and, where pages are numbered, the number (with a blank above it at the foot).
    const std::size_t own = layout.top.size() + (length == 0 ? 0 : footer ? 2 : 1);
    const std::size_t gap = layout.blank_before_block ? 1 : 0;
    std::vector<std::vector<std::string>> pages;
    std::size_t on_page = 0;
    const auto new_page = [&] {
        pages.emplace_back(layout.top);
        on_page = own;
    };
    const auto fits = [&](std::size_t lines) { return length == 0 || on_page + lines <= length; };
    const auto emit = [&](const std::string& line) {
        pages.back().push_back(line);
        on_page += LineCount(line);
    };
    // A block kept whole but longer than a page breaks wherever a page is full, in its heads too.
    const auto emit_heads = [&](const PageBlock& block) {
        const auto head = [&](const std::string& line) {
            if (block.whole && !fits(LineCount(line))) new_page();
            emit(line);
        };
        if (gap > 0) head("");
        for (const std::string& line : block.heads) head(line);
    };
    new_page();
    for (const PageBlock& block : blocks) {
        std::size_t lines = gap + block.heads.size();
        for (const std::string& row : block.rows) lines += LineCount(row);
        // Kept whole where a page holds it; else a blank, the heads and at least one row.
        const std::size_t opening =
            gap + block.heads.size() + (block.rows.empty() ? 0 : LineCount(block.rows.front()));
        if (block.whole && (length == 0 || own + lines <= length)) {
            if (!fits(lines)) new_page();
        } else if (!block.whole && !fits(opening)) {
            new_page();
        }
        emit_heads(block);
        for (const std::string& row : block.rows) {
            if (!fits(LineCount(row))) {
                new_page();
                emit_heads(block);
            }
            emit(row);
        }
    }
    std::string out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string number =
            length == 0 ? std::string()
                        : PageNumberText(static_cast<int>(p + 1), static_cast<int>(pages.size()),
                                         layout.language) +
                              "\n";
        if (p > 0) out += '\f';
        for (std::size_t i = 0; i < pages[p].size(); ++i) {
            if (!footer && i == layout.top.size()) out += number;
            out += pages[p][i] + "\n";
        }
        if (footer && !number.empty()) out += "\n" + number;
        if (!footer && pages[p].size() == layout.top.size()) out += number;
    }
    return out;
}

std::string Paginate(const std::vector<std::string>& top, const std::vector<PageBlock>& blocks,
                     int page_length, Language language) {
    return Paginate(PageLayout{top, page_length, language, PageNumber::kBelowTop, true}, blocks);
}

}  // namespace fendu::table
