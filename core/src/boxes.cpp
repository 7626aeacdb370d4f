#include "fendu/boxes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "conversions.h"
#include "fendu/number_text.h"

namespace fendu {
namespace {

// The results of a conversion as the partner box shows them: a cut value through its general
// text and the pattern, a fixed text as it stands.
BoxUpdate Shown(const Results& conversion, Pattern pattern) {
    BoxUpdate update;
    if (conversion.out_of_range) {
        update.kind = BoxUpdate::Kind::kOutOfRange;
        return update;
    }
    for (const Result& result : conversion.results) {
        if (!result.fixed_text.empty()) {
            update.writes.push_back({std::string(result.fixed_text), std::nullopt});
            continue;
        }
        std::string general = GeneralText(result.cut);
        std::string text = FormatWithPattern(general, pattern);
        update.writes.push_back({std::move(text), std::move(general)});
    }
    update.kind = update.writes.empty() ? BoxUpdate::Kind::kNothing : BoxUpdate::Kind::kWrite;
    return update;
}

// The fixed text an empty entry answers with.
BoxUpdate EmptyEntry(std::string_view text) {
    BoxUpdate update;
    update.kind = BoxUpdate::Kind::kWrite;
    update.writes.push_back({std::string(text), std::nullopt});
    update.from_empty_entry = true;
    return update;
}

}  // namespace

BoxUpdate CelsiusToEmf(TcType type, std::string_view celsius_text) {
    BoxUpdate update;
    if (!IsNumeric(celsius_text)) return update;
    const std::optional<std::int32_t> whole = TextToWholeNumber(celsius_text);
    // A number without a whole-number form lies far outside every type's range.
    if (!whole) {
        update.kind = BoxUpdate::Kind::kOutOfRange;
        return update;
    }
    update = Shown(TcTemperatureToEmf(type, static_cast<double>(*whole)), Pattern::kThousandths);
    update.whole_degrees = whole;
    return update;
}

BoxUpdate EmfToCelsius(TcType type, std::string_view emf_text) {
    const std::optional<double> e = TextToDouble(emf_text);
    if (!e) return {};
    return Shown(TcEmfToTemperature(type, *e), Pattern::kHundredths);
}

BoxUpdate CelsiusToOhms(RtdType type, std::string_view celsius_text) {
    const RtdTypeInfo& info = RtdTypeData(type);
    if (celsius_text.empty())
        return info.nominal_on_empty ? EmptyEntry(info.nominal_text) : BoxUpdate{};
    const std::optional<double> t = TextToDouble(celsius_text);
    if (!t) return {};
    return Shown(RtdTemperatureToResistance(type, *t), Pattern::kThousandths);
}

BoxUpdate OhmsToCelsius(RtdType type, std::string_view ohms_text) {
    const RtdTypeInfo& info = RtdTypeData(type);
    if (ohms_text.empty())
        return info.empty_resistance_text ? EmptyEntry(*info.empty_resistance_text) : BoxUpdate{};
    const std::optional<double> r = TextToDouble(ohms_text);
    if (!r) return {};
    return Shown(RtdResistanceToTemperature(type, *r), Pattern::kThousandths);
}

}  // namespace fendu
