#include "refusal.h"

#include <array>
#include <string_view>

namespace fendu::table {
namespace {

// What a page calls the field an option fills.
struct Field {
    std::string_view option;
    std::string_view en;
    std::string_view zh;
};

constexpr std::array<Field, 6> kFields = {{
    {"--from", "the first entry", "起始值"},
    {"--to", "the last entry", "终止值"},
    {"--at", "the entry", "输入值"},
    {"--reference-junction", "the reference junction", "参考端温度"},
    {"--check", "the temperature", "核对温度"},
    {"--points", "each point", "校准点"},
}};

}  // namespace

std::string FieldText(const Refusal& refusal, Language language) {
    const bool places = refusal.kind == Refusal::Kind::kTooManyPlaces && !refusal.step.empty();
    if (!places && (refusal.first.empty() || refusal.last.empty())) return refusal.message;
    std::string_view en = "the value";
    std::string_view zh = "数值";
    for (const Field& field : kFields) {
        if (field.option == refusal.option) {
            en = field.en;
            zh = field.zh;
        }
    }
    // A check's reading rather than its temperature: the unit says which.
    if (refusal.option == "--check" && !refusal.unit.empty() && refusal.unit != "℃") {
        en = "the reading";
        zh = "读数";
    }
    const bool chinese = language == Language::kChinese;
    if (places) {
        std::string text = chinese ? std::string(zh) + "最细为 " + refusal.step
                                   : std::string(en) + " takes " + refusal.step + " at the finest";
        if (!chinese) text[0] = static_cast<char>(text[0] - 'a' + 'A');
        return text;
    }
    const std::string range = chinese ? refusal.first + " 至 " + refusal.last + " " + refusal.unit
                                      : refusal.first + " and " + refusal.last + " " + refusal.unit;
    std::string text = chinese ? std::string(zh) + "须在 " + range + " 之间"
                               : std::string(en) + " must lie between " + range;
    if (refusal.kind == Refusal::Kind::kOffStep && !refusal.step.empty())
        text +=
            chinese ? "，且为 " + refusal.step + " 的整数倍" : ", a multiple of " + refusal.step;
    if (!chinese) text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace fendu::table
