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

// The fixed text an empty entry answers with, where the type has one for that box.
std::optional<std::string_view> EmptyEntryText(const TypeInfo& info, Direction direction) {
    if (direction == Direction::kReverse) return info.empty_resistance_text;
    if (info.nominal_on_empty) return info.nominal_text;
    return std::nullopt;
}

BoxUpdate EmptyEntry(std::string_view text) {
    BoxUpdate update;
    update.kind = BoxUpdate::Kind::kWrite;
    update.writes.push_back({std::string(text), std::nullopt});
    update.from_empty_entry = true;
    return update;
}

// The Celsius entry of a thermocouple, read as whole degrees.
BoxUpdate WholeDegreesToEmf(TcType type, std::string_view celsius_text) {
    BoxUpdate update;
    const std::optional<double> celsius = TextToDouble(celsius_text);
    if (!celsius) return update;
    const std::optional<std::int32_t> whole = NearestWholeNumber(*celsius);
    // A number without a whole-number form lies far outside every type's range.
    if (!whole) {
        update.kind = BoxUpdate::Kind::kOutOfRange;
        return update;
    }
    update = Shown(TcTemperatureToEmf(type, static_cast<double>(*whole)), Pattern::kThousandths);
    update.whole_degrees = whole;
    return update;
}

}  // namespace

BoxUpdate ConvertEntry(const Sensor& type, Direction direction, std::string_view entry_text) {
    const bool thermocouple = std::holds_alternative<TcType>(type);
    if (thermocouple && direction == Direction::kForward)
        return WholeDegreesToEmf(std::get<TcType>(type), entry_text);
    if (entry_text.empty()) {
        const std::optional<std::string_view> text = EmptyEntryText(TypeData(type), direction);
        return text ? EmptyEntry(*text) : BoxUpdate{};
    }
    const std::optional<double> x = TextToDouble(entry_text);
    if (!x) return {};
    // Thermocouple temperatures show hundredths; everything else thousandths.
    const Pattern pattern = thermocouple ? Pattern::kHundredths : Pattern::kThousandths;
    return Shown(Convert(type, direction, *x), pattern);
}

BoxUpdate CelsiusToEmf(TcType type, std::string_view celsius_text) {
    return ConvertEntry(type, Direction::kForward, celsius_text);
}

BoxUpdate EmfToCelsius(TcType type, std::string_view emf_text) {
    return ConvertEntry(type, Direction::kReverse, emf_text);
}

BoxUpdate CelsiusToOhms(RtdType type, std::string_view celsius_text) {
    return ConvertEntry(type, Direction::kForward, celsius_text);
}

BoxUpdate OhmsToCelsius(RtdType type, std::string_view ohms_text) {
    return ConvertEntry(type, Direction::kReverse, ohms_text);
}

}  // namespace fendu
