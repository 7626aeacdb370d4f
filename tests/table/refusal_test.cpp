// Refusals as values: what, which option and input, the range and the step, and their wording
// for a page's fields beside the command line's.
#include "refusal.h"

#include "render.h"
#include "table_test.h"

namespace fendu::table {
namespace {

Refusal RefusalOf(const std::vector<std::string_view>& arguments, Language language) {
    const Invocation invocation = ParseCommandLine(arguments, language);
    EXPECT_EQ(invocation.action, Invocation::Action::kError);
    EXPECT_EQ(invocation.refusal.message, invocation.error);
    return invocation.refusal;
}

TEST(Refusal, CarriesTheOptionTheInputAndTheRange) {
    const Refusal outside = RefusalOf({"K", "--reference-junction", "2000"}, Language::kChinese);
    EXPECT_EQ(outside.kind, Refusal::Kind::kOutsideRange);
    EXPECT_EQ(outside.option, "--reference-junction");
    EXPECT_EQ(outside.input, "2000");
    EXPECT_EQ(outside.first, "-150.00");
    EXPECT_EQ(outside.last, "1372.00");
    EXPECT_EQ(outside.unit, "℃");
    EXPECT_EQ(outside.message,
              "--reference-junction '2000' 超出 K 的范围；请给出 -150.00 至 1372.00 ℃ 之间 0.01 ℃ "
              "的整数倍");
    EXPECT_EQ(FieldText(outside, Language::kChinese), "参考端温度须在 -150.00 至 1372.00 ℃ 之间");
    EXPECT_EQ(FieldText(outside, Language::kEnglish),
              "The reference junction must lie between -150.00 and 1372.00 ℃");

    const Refusal off = RefusalOf({"Pt100", "--at", "100.05"}, Language::kEnglish);
    EXPECT_EQ(off.kind, Refusal::Kind::kOffStep);
    EXPECT_EQ(off.step, "0.1 ℃");
    EXPECT_EQ(FieldText(off, Language::kChinese),
              "输入值须在 -200.0 至 660.0 ℃ 之间，且为 0.1 ℃ 的整数倍");

    const Refusal word = RefusalOf({"K", "--from", "abc"}, Language::kEnglish);
    EXPECT_EQ(word.kind, Refusal::Kind::kNotANumber);
    EXPECT_EQ(FieldText(word, Language::kEnglish),
              "The first entry must lie between -150 and 1372 ℃");
}

TEST(Refusal, WithoutARangeTheMessageStands) {
    const Refusal conflict = RefusalOf({"K", "--at", "100", "--from", "0"}, Language::kEnglish);
    EXPECT_EQ(conflict.kind, Refusal::Kind::kOther);
    EXPECT_EQ(FieldText(conflict, Language::kEnglish), "--at prints one value; leave out --from");
    EXPECT_EQ(RenderRefusalJson(conflict, Language::kEnglish),
              R"({"message":"--at prints one value; leave out --from",)"
              R"("field":"--at prints one value; leave out --from","kind":"other",)"
              R"("option":"","input":"","first":"","last":"","unit":"","step":""})"
              "\n");
}

// Refusals with no range that a page still words for its fields: what to change in which one.
// The command line's message stays as it was; the kind goes to the page by name.
TEST(Refusal, WithoutARangeAPageStillSaysWhatToChange) {
    struct Case {
        std::vector<std::string_view> arguments;
        Refusal::Kind kind;
        std::string_view json_kind;
        std::string message;  // the command line's, in Chinese
        std::string field;    // the page's
    };
    const std::vector<Case> cases = {
        {{"K", "--check", "100=4.1"},
         Refusal::Kind::kNeedsClass,
         "needs_class",
         "--check 需要允差等级：请给出 --tolerance CLASS",
         "核对读数要有允差等级：请在“允差等级”中选一个等级"},
        {{"Pt100", "--reverse", "--tolerance", "A"},
         Refusal::Kind::kClassByTemperature,
         "class_by_temperature",
         "--tolerance 只用于按温度的分度表；请去掉 --reverse",
         "允差等级只用于按温度的分度表：请把“方向”改为“温度 → 热电势 / 阻值”，或把“允差等级”改为"
         "“无”"},
        {{"Cu50", "--standard"},
         Refusal::Kind::kNoStandard,
         "no_standard",
         "--standard：Cu50 在此没有标准函数：未找到两个相互独立且对其函数一致的公开来源",
         "Cu50 在此没有标准函数（未找到两个相互独立且对其函数一致的公开来源）：请取消勾选“按标准"
         "函数（IEC）”"},
        // The page has no box for a comparison: its message as it stands.
        {{"Cu50", "--compare"},
         Refusal::Kind::kNoStandard,
         "no_standard",
         "--compare：Cu50 在此没有标准函数：未找到两个相互独立且对其函数一致的公开来源",
         "--compare：Cu50 在此没有标准函数：未找到两个相互独立且对其函数一致的公开来源"},
        {{"K", "--tolerance", "2", "--check", "1300=4.1"},
         Refusal::Kind::kOutsideClass,
         "outside_class",
         "--check '1300=4.1'：K 的 2 级只适用于 -40 至 1200 ℃",
         "核对温度“1300”：K 的 2 级只适用于 -40 至 1200 ℃；请填此范围内的温度"},
        {{"K", "--tolerance", "2", "--check", "100=4.1x"},
         Refusal::Kind::kReadingNotExact,
         "reading_not_exact",
         "--check '100=4.1x'：读数 '4.1x' 不是精确到 0.001 mV 以内的数",
         "读数“4.1x”不是精确到 0.001 mV 以内的数：请在“读数”中填一个最多 3 位小数的数（mV）"},
        {{"Pt100", "--tolerance", "A", "--check", "100=0"},
         Refusal::Kind::kImpossibleReading,
         "impossible_reading",
         "--check '100=0'：热电阻的读数不会是 0.000 Ω；请给出大于 0 Ω 的读数，如 100=138.51",
         "热电阻的读数不会是 0.000 Ω：请在“读数”中填大于 0 Ω 的读数"},
        {{"K", "--tolerance", "2", "--check", "100=150"},
         Refusal::Kind::kImpossibleReading,
         "impossible_reading",
         "--check '100=150'：读数 150.000 mV 超出 K 分度表的读数范围；请给出 -4.917 至 54.873 "
         "mV 之间的读数",
         "读数 150.000 mV 超出 K 分度表的读数范围：请在“读数”中填 -4.917 至 54.873 mV 之间的读数"},
    };
    for (const Case& c : cases) {
        const Refusal refusal = RefusalOf(c.arguments, Language::kChinese);
        EXPECT_EQ(refusal.kind, c.kind) << c.message;
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(FieldText(refusal, Language::kChinese), c.field) << c.message;
        EXPECT_NE(RenderRefusalJson(refusal, Language::kChinese)
                      .find("\"kind\":\"" + std::string(c.json_kind) + "\""),
                  std::string::npos)
            << c.message;
    }
    // In English too, with the values the refusal carries.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> english = {
        {{"K", "--tolerance", "2", "--check", "1300=4.1"},
         "The temperature '1300': class 2 of K covers -40 to 1200 ℃; give a temperature within it"},
        {{"K", "--tolerance", "2", "--check", "100=4.1234"},
         "The reading '4.1234' is not a number to 0.001 mV: give at most 3 places (mV)"},
    };
    for (const auto& [arguments, field] : english)
        EXPECT_EQ(FieldText(RefusalOf(arguments, Language::kEnglish), Language::kEnglish), field);
}

}  // namespace
}  // namespace fendu::table
