// Lines, grids and pages, shared by tables, verdicts, worksheets and records.
#include "pages.h"

#include <string>
#include <vector>

#include "table_test.h"

namespace fendu::table {
namespace {

TEST(Wrap, AtBlanksKeepingUnitsAndEditionsWithTheirWords) {
    EXPECT_EQ(Wrap("junction 25 ℃ here", 11),
              (std::vector<std::string>{"junction", "  25 ℃", "  here"}));
    EXPECT_EQ(Wrap("by IEC 60584-1:2013", 10),
              (std::vector<std::string>{"by", "  IEC 60584-1:2013"}));
    EXPECT_EQ(Wrap("短 短", 5), (std::vector<std::string>{"短 短"}));
    EXPECT_EQ(Wrap("短 短", 4), (std::vector<std::string>{"短", "  短"}));
}

TEST(Paginate, HeadsRepeatOnANewPageAndNeverEndOne) {
    const std::vector<std::string> top = {"title"};
    const std::vector<PageBlock> blocks = {{{"heads"}, {"a", "b", "c"}}, {{"more"}, {"x"}}};
    // title, page 1 of 2, blank, heads, a, b, c: seven lines; the second block's blank, heads
    // and row would make ten.
    EXPECT_EQ(Paginate(top, blocks, 8, Language::kEnglish),
              "title\npage 1 of 2\n\nheads\na\nb\nc\n\ftitle\npage 2 of 2\n\nmore\nx\n");
    EXPECT_EQ(Paginate(top, blocks, 5, Language::kChinese),
              "title\n第 1 页，共 4 页\n\nheads\na\n\ftitle\n第 2 页，共 4 页\n\nheads\nb\n"
              "\ftitle\n第 3 页，共 4 页\n\nheads\nc\n\ftitle\n第 4 页，共 4 页\n\nmore\nx\n");
    EXPECT_EQ(Paginate(top, blocks, 0, Language::kEnglish), "title\n\nheads\na\nb\nc\n\nmore\nx\n");
}

// The record's way of paging: no top, "page x of y" at the foot after a blank, no blank before
// a block, each block kept on one page where a page holds it.
PageLayout Footed(int length, Language language = Language::kEnglish) {
    return PageLayout{{}, length, language, PageNumber::kFooter, false};
}

TEST(Paginate, FootersAndBlocksKeptWhole) {
    const PageBlock intro{{}, {"a", "b"}, true};
    const PageBlock grid{{"T", "h"}, {"1", "2", ""}, true};
    const PageBlock loose{{"T", "h"}, {"1", "2", ""}, false};
    struct Case {
        const char* what;
        PageLayout layout;
        std::vector<PageBlock> blocks;
        std::string paged;
    };
    const std::vector<Case> cases = {
        {"one page: the number at its foot, a blank above it",
         Footed(9),
         {intro, grid},
         "a\nb\nT\nh\n1\n2\n\n\npage 1 of 1\n"},
        {"a block kept whole goes to the next page where it does not fit",
         Footed(8),
         {intro, grid},
         "a\nb\n\npage 1 of 2\n\fT\nh\n1\n2\n\n\npage 2 of 2\n"},
        {"one not kept whole fills the page and goes on under its heads",
         Footed(8),
         {intro, loose},
         "a\nb\nT\nh\n1\n2\n\npage 1 of 2\n\fT\nh\n\n\npage 2 of 2\n"},
        {"one longer than a page goes on from where it is, its heads broken too",
         Footed(5),
         {intro, grid},
         "a\nb\nT\n\npage 1 of 3\n\fh\n1\n2\n\npage 2 of 3\n\fT\nh\n\n\npage 3 of 3\n"},
        {"in Chinese",
         Footed(8, Language::kChinese),
         {intro, grid},
         "a\nb\n\n第 1 页，共 2 页\n\fT\nh\n1\n2\n\n\n第 2 页，共 2 页\n"},
        {"without a length one page, unnumbered", Footed(0), {intro, grid}, "a\nb\nT\nh\n1\n2\n\n"},
        {"below a top, kept whole after a blank",
         {{"top"}, 8, Language::kEnglish},
         {PageBlock{{"x"}, {"1", "2"}, true}, PageBlock{{"y"}, {"3", "4"}, true}},
         "top\npage 1 of 2\n\nx\n1\n2\n\ftop\npage 2 of 2\n\ny\n3\n4\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Paginate(c.layout, c.blocks), c.paged) << c.what;
}

TEST(ColumnLine, WidthsByDisplayWidthTextsLeftNumbersRight) {
    const std::vector<std::vector<std::string>> rows = {
        {"来源", "u ℃", "ν"}, {"certificate", "0.0030", "∞"}, {"drift", "0.01", ""}};
    const std::vector<std::size_t> widths = ColumnWidths(rows);
    EXPECT_EQ(widths, (std::vector<std::size_t>{11, 6, 2}));
    EXPECT_EQ(ColumnLine(rows[0], widths, 1), "来源           u ℃  ν");
    EXPECT_EQ(ColumnLine(rows[1], widths, 1), "certificate  0.0030  ∞");
    EXPECT_EQ(ColumnLine(rows[2], widths, 1), "drift          0.01");
    EXPECT_EQ(ColumnLine(rows[2], widths, 0, 1), "      drift   0.01");
}

TEST(RuledLine, CellsRightAlignedAMissingOneBlank) {
    const std::vector<std::size_t> widths = {2, 4};
    EXPECT_EQ(RuledRule(widths), "+----+------+");
    EXPECT_EQ(RuledLine({"序号", "t"}, widths), "| 序号 |    t |");
    EXPECT_EQ(RuledLine({"1"}, widths), "|  1 |      |");
}

TEST(WrapLines, EachLineWrappedAnEmptyOneKept) {
    EXPECT_EQ(WrapLines({"aa bb", "", "cc"}, 3),
              (std::vector<std::string>{"aa", "  bb", "", "cc"}));
}

TEST(DisplayWidth, WideCharactersCountTwice) {
    EXPECT_EQ(DisplayWidth("mV"), 2U);
    EXPECT_EQ(DisplayWidth("25 ℃"), 5U);
    EXPECT_EQ(CodePoints("25 ℃"), 4U);
}

}  // namespace
}  // namespace fendu::table
