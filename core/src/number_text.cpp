#include "fendu/number_text.h"

namespace fendu {

bool IsNumeric(std::string_view) { return false; }
std::optional<double> TextToDouble(std::string_view) { return std::nullopt; }
std::optional<std::int32_t> TextToWholeNumber(std::string_view) { return std::nullopt; }
double CutThousandths(double y) { return y; }
double CutHundredths(double y) { return y; }
std::string GeneralText(double) { return " 0"; }
std::string_view PatternText(Pattern pattern) {
    return pattern == Pattern::kThousandths ? "#0.000" : "#0.00";
}
std::string FormatWithPattern(std::string_view, Pattern) { return {}; }

}  // namespace fendu
