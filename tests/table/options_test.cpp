// The command line read into an invocation: one value, and the languages.
#include "table_test.h"

namespace fendu::table {
namespace {

// --- One value
// ---------------------------------------------------------------------------------------

TEST(OneValue, IsTheCellTheTableShows) {
    struct Case {
        std::vector<std::string_view> args;
        const char* printed;
    };
    const Case cases[] = {
        {{"K", "--at", "100"}, "4.095\n"},
        {{"K", "--reverse", "--at", "4.096"}, "99.72\n"},
        {{"Pt100", "--at", "100.5"}, "138.699\n"},
        {{"Pt100", "--reverse", "--at", "138.51"}, "99.990\n"},
    };
    for (const Case& c : cases) {
        const Invocation invocation = ParseCommandLine(c.args);
        ASSERT_EQ(invocation.action, Invocation::Action::kValue) << invocation.error;
        EXPECT_EQ(RenderValue(invocation.table), c.printed) << c.args[0] << " " << c.args[2];
    }
}

// --- Languages
// ----------------------------------------------------------------------------------------

// A message's parts go in turn into "{}" and by number into "{N}", as each language orders them;
// a part is not read again, and a brace that names no part stays as it is.
TEST(Language, MessagesFilledIn) {
    struct Case {
        std::string_view name;
        std::string filled;
        std::string_view expected;
    };
    const Case cases[] = {
        {"in turn", Filled("option {} needs a value (see {})", {"--at", "--help"}),
         "option --at needs a value (see --help)"},
        {"by number", Filled("类型 {1} 之后多出参数 '{0}'", {"J", "K"}), "类型 K 之后多出参数 'J'"},
        {"no part", Filled("a resistance must be above 0", {"unused"}),
         "a resistance must be above 0"},
        {"a part not read again", Filled("{}: {}", {"{1}", "{}"}), "{1}: {}"},
        {"other braces", Filled("{ t = {}, emf = {x} }{", {"0"}), "{ t = 0, emf = {x} }{"},
        {"a number unclosed at the end", Filled("{}{1", {"a", "b"}), "a{1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.filled, c.expected) << c.name;
}

TEST(Language, FromTheEnvironmentAsPosixOrdersIt) {
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        Language language;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::kEnglish},
        {nullptr, nullptr, "zh_CN.UTF-8", Language::kChinese},
        {"", "", "zh_TW.UTF-8", Language::kChinese},
        {"C.UTF-8", nullptr, "zh_CN.UTF-8", Language::kEnglish},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", Language::kChinese},
        {"zh_CN.UTF-8", "C", "C", Language::kChinese},
        {nullptr, nullptr, "de_DE.UTF-8", Language::kEnglish},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromEnvironment(c.lc_all, c.lc_messages, c.lang), c.language)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
            << (c.lang ? c.lang : "-");
}

TEST(Language, ChineseTitlesAndMessages) {
    const auto title = [](std::vector<std::string_view> args, Language language) {
        const Invocation invocation = ParseCommandLine(args, language);
        return Lines(Render(invocation.table, invocation.format)).front();
    };
    EXPECT_EQ(title({"K", "--to", "0"}, Language::kChinese),
              "K 型热电偶分度表　热电势 mV　参考端温度 0 ℃");
    EXPECT_EQ(
        title({"K", "--reverse", "--to", "0", "--reference-junction", "25"}, Language::kChinese),
        "K 型热电偶分度表（反查）　温度 ℃　参考端温度 25 ℃");
    EXPECT_EQ(title({"Pt100", "--to", "0"}, Language::kChinese), "Pt100 热电阻分度表　电阻 Ω");
    EXPECT_EQ(title({"Pt100", "--to", "0", "--language", "en"}, Language::kChinese),
              "Pt100 resistance thermometer: resistance in Ω by temperature in ℃");
    EXPECT_EQ(title({"Pt100", "--to", "0", "--language=zh"}, Language::kEnglish),
              "Pt100 热电阻分度表　电阻 Ω");
    EXPECT_EQ(
        ParseCommandLine(std::vector<std::string_view>{"X"}, Language::kChinese).error,
        "未知类型 'X'；可用的类型有 S R B K N E J T Pt10 Pt100 Pt1000 Cu10 Cu50 Cu100 BA1 BA2 "
        "G53 Pt500 Pt800");
    // --language comes into force wherever it stands, for the messages before it too.
    EXPECT_EQ(
        ParseCommandLine(std::vector<std::string_view>{"K", "--to", "x", "--language", "zh"}).error,
        "--to 'x' 不是数字；请给出 -150 至 1372 ℃ 之间的整数度");
    // The cells are the same in both languages.
    const Invocation en = ParseCommandLine(std::vector<std::string_view>{"K"}, Language::kEnglish);
    const Invocation zh = ParseCommandLine(std::vector<std::string_view>{"K"}, Language::kChinese);
    const std::vector<std::string> en_lines = Lines(Render(en.table, en.format));
    const std::vector<std::string> zh_lines = Lines(Render(zh.table, zh.format));
    EXPECT_EQ(std::vector(en_lines.begin() + 1, en_lines.end()),
              std::vector(zh_lines.begin() + 1, zh_lines.end()));
}

}  // namespace
}  // namespace fendu::table
