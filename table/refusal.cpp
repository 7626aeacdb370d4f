#include "refusal.h"

#include <array>
#include <optional>
#include <string>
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

// "the entry" as a sentence begins it: "The entry".
std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// The places of a step's number: 3 for "0.001 mV".
std::string DecimalsOf(std::string_view step) {
    const std::size_t point = step.find('.');
    if (point == std::string_view::npos) return "0";
    const std::size_t end = step.find(' ', point);
    return std::to_string((end == std::string_view::npos ? step.size() : end) - point - 1);
}

// The kinds a page's fields say as a change to make in them rather than as a range; none for
// the others.
std::optional<std::string> ChangeText(const Refusal& r, const Field& field, bool chinese) {
    using Kind = Refusal::Kind;
    switch (r.kind) {
        case Kind::kNeedsClass:
            return chinese ? "核对读数要有允差等级：请在“允差等级”中选一个等级"
                           : "A check of a reading needs a tolerance class: choose one";
        case Kind::kClassByTemperature:
            return chinese ? "允差等级只用于按温度的分度表：请把“方向”改为“温度 → 热电势 / "
                             "阻值”，或把“允差等级”改为“无”"
                           : "A tolerance class goes with a table by temperature: turn the "
                             "direction to temperature → EMF / resistance, or the class to none";
        case Kind::kNoStandard:
            // The page's functions are the booklet's or the standard's by one box; a comparison
            // has none.
            if (r.option != "--standard") return r.message;
            return chinese ? r.sensor + " 在此没有标准函数（" + r.reason +
                                 "）：请取消勾选“按标准函数（IEC）”"
                           : r.sensor + " has no standard function here (" + r.reason +
                                 "): clear “standard functions (IEC)”";
        case Kind::kOutsideClass: {
            const std::string range =
                r.first.empty() ? std::string()
                                : r.first + (chinese ? " 至 " : " to ") + r.last + " " + r.unit;
            return chinese ? std::string(field.zh) + "“" + r.input + "”：" + r.sensor + " 的 " +
                                 r.tolerance + " 级只适用于 " + range + "；请填此范围内的温度"
                           : Capitalised(std::string(field.en)) + " '" + r.input + "': class " +
                                 r.tolerance + " of " + r.sensor + " covers " + range +
                                 "; give a temperature within it";
        }
        case Kind::kReadingNotExact: {
            return chinese
                       ? "读数“" + r.input + "”不是精确到 " + r.step + " 以内的数：请在“读数”" +
                             "中填一个最多 " + DecimalsOf(r.step) + " 位小数的数（" + r.unit + "）"
                       : "The reading '" + r.input + "' is not a number to " + r.step +
                             ": give at most " + DecimalsOf(r.step) + " places (" + r.unit + ")";
        }
        case Kind::kImpossibleReading:
            if (r.first.empty())
                return chinese ? "热电阻的读数不会是 " + r.input + " " + r.unit +
                                     "：请在“读数”中填大于 0 " + r.unit + " 的读数"
                               : "No resistance thermometer reads " + r.input + " " + r.unit +
                                     ": give a reading above 0 " + r.unit;
            return chinese
                       ? "读数 " + r.input + " " + r.unit + " 超出 " + r.sensor +
                             " 分度表的读数范围：请在“读数”中填 " + r.first + " 至 " + r.last +
                             " " + r.unit + " 之间的读数"
                       : "The reading " + r.input + " " + r.unit +
                             " lies beyond every reading of " + r.sensor +
                             "'s table: give one from " + r.first + " to " + r.last + " " + r.unit;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string FieldText(const Refusal& refusal, Language language) {
    Field named = {refusal.option, "the value", "数值"};
    for (const Field& field : kFields)
        if (field.option == refusal.option) named = field;
    std::string_view en = named.en;
    std::string_view zh = named.zh;
    if (std::optional<std::string> change =
            ChangeText(refusal, named, language == Language::kChinese))
        return *change;
    const bool places = refusal.kind == Refusal::Kind::kTooManyPlaces && !refusal.step.empty();
    if (!places && (refusal.first.empty() || refusal.last.empty())) return refusal.message;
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
