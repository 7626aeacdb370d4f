// Lines and pages, shared by tables, verdicts and worksheets.
#include "pages.h"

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

TEST(DisplayWidth, WideCharactersCountTwice) {
    EXPECT_EQ(DisplayWidth("mV"), 2U);
    EXPECT_EQ(DisplayWidth("25 ℃"), 5U);
    EXPECT_EQ(CodePoints("25 ℃"), 4U);
}

}  // namespace
}  // namespace fendu::table
