#include "pages.h"

#include <algorithm>

namespace fendu::table {
namespace {

// The lines a row of a block takes: a row may hold several, kept on one page.
std::size_t LineCount(std::string_view row) {
    return static_cast<std::size_t>(std::count(row.begin(), row.end(), '\n')) + 1;
}

std::string PageNumber(int page, int pages, Language language) {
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

std::string Paginate(const std::vector<std::string>& top, const std::vector<PageBlock>& blocks,
                     int page_length, Language language) {
    const auto length = static_cast<std::size_t>(page_length);
    // Laid out first, so that every page can say how many there are; the number goes below the
    // top, where pages are numbered at all.
    const std::size_t top_lines = top.size() + (length > 0 ? 1 : 0);
    std::vector<std::vector<std::string>> pages;
    std::size_t on_page = 0;
    const auto new_page = [&] {
        pages.emplace_back(top);
        on_page = top_lines;
    };
    const auto fits = [&](std::size_t lines) { return length == 0 || on_page + lines <= length; };
    const auto emit = [&](const std::string& line) {
        pages.back().push_back(line);
        on_page += LineCount(line);
    };
    const auto emit_heads = [&](const PageBlock& block) {
        emit("");
        for (const std::string& head : block.heads) emit(head);
    };
    new_page();
    for (const PageBlock& block : blocks) {
        // A blank, the heads and at least one row.
        const std::size_t opening =
            1 + block.heads.size() + (block.rows.empty() ? 0 : LineCount(block.rows.front()));
        if (!fits(opening)) new_page();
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
        if (p > 0) out += '\f';
        for (std::size_t i = 0; i < pages[p].size(); ++i) {
            if (length > 0 && i == top.size())
                out +=
                    PageNumber(static_cast<int>(p + 1), static_cast<int>(pages.size()), language) +
                    "\n";
            out += pages[p][i] + "\n";
        }
        if (length > 0 && pages[p].size() == top.size())
            out += PageNumber(static_cast<int>(p + 1), static_cast<int>(pages.size()), language) +
                   "\n";
    }
    return out;
}

}  // namespace fendu::table
