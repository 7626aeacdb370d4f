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

}  // namespace
}  // namespace fendu::table
