// Checks shared by the fuzz targets: what a shown text must look like, and a failure that
// libFuzzer records as a finding (the message says which invariant broke, for which input).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cut_check.h"
#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "number_grammar.h"

namespace fendu::fuzz {

[[noreturn]] inline void Fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "invariant broken: %.*s\n  %.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Checks an invariant; the message and the detail (an expression giving a text) are only built
// when it fails.
#define FENDU_CHECK(ok, what, detail)                                \
    do {                                                             \
        if (!(ok)) ::fendu::fuzz::Fail((what), std::string(detail)); \
    } while (false)

// The shortest text that reads back as the same double, for messages.
inline std::string Repr(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

// A text shown with "#0.000" (decimals 3) or "#0.00" (decimals 2): an optional "-", at least one
// digit before the point with no superfluous leading zero, ".", exactly `decimals` digits, and
// never a negative zero such as "-0.000".
inline bool IsPatternText(std::string_view text, int decimals) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    const std::size_t int_begin = i;
    while (i < text.size() && grammar::IsDigit(text[i])) ++i;
    const std::size_t int_digits = i - int_begin;
    if (int_digits == 0) return false;
    if (int_digits > 1 && text[int_begin] == '0') return false;
    if (i >= text.size() || text[i] != '.') return false;
    ++i;
    const std::size_t frac_begin = i;
    while (i < text.size() && grammar::IsDigit(text[i])) ++i;
    if (i != text.size() || i - frac_begin != static_cast<std::size_t>(decimals)) return false;
    return !negative || text.find_first_not_of("-0.") != std::string_view::npos;
}

// A value that is a whole number of thousandths (decimals 3) or hundredths (2) as a double: the
// nearest double to k / 10^decimals for some whole k.
inline bool IsWholeNumberOf(double value, int decimals) {
    const double scale = decimals == 3 ? 1000.0 : 100.0;
    return std::nearbyint(value * scale) / scale == value;
}

// One converted value as the partner box shows it: it carries its general text, which reads as a
// finite cut value between `lowest` and `highest`, a whole number of thousandths or hundredths
// (`decimals`); formatted with the pattern, the general text gives exactly the text shown, which
// has the pattern's shape and reads back as the cut value (a text of k thousandths reads as the
// nearest double to k / 1000, which is what the cut produced). `what` names the result.
template <typename Detail>
void CheckShownWrite(const BoxWrite& write, double lowest, double highest, int decimals,
                     Pattern pattern, std::string_view what, const Detail& detail) {
    const auto name = [&](const char* invariant) { return std::string(what) + invariant; };
    const auto shown = [&] { return detail() + " shows \"" + write.text + "\""; };
    FENDU_CHECK(write.general_text.has_value(), name(" carries its general text"), shown());
    const auto cut = grammar::NumberIn(*write.general_text);
    const auto described = [&] { return shown() + " from \"" + *write.general_text + "\""; };
    FENDU_CHECK(cut.has_value() && std::isfinite(*cut) && *cut >= lowest && *cut <= highest,
                name(" plausible"), described());
    FENDU_CHECK(IsWholeNumberOf(*cut, decimals),
                name(decimals == 3 ? " cut to thousandths" : " cut to hundredths"), described());
    const auto back = grammar::NumberIn(write.text);
    FENDU_CHECK(FormatWithPattern(*write.general_text, pattern) == write.text &&
                    IsPatternText(write.text, pattern == Pattern::kThousandths ? 3 : 2) &&
                    back.has_value() && *back == *cut,
                name(" shown with ") + std::string(PatternText(pattern)), described());
}

// A cut value shown as the core shows every result: its general text formatted with the pattern.
template <typename Detail>
void CheckShownResult(double cut, double lowest, double highest, int decimals, Pattern pattern,
                      std::string_view what, const Detail& detail) {
    const std::string general = GeneralText(cut);
    CheckShownWrite({FormatWithPattern(general, pattern), general}, lowest, highest, decimals,
                    pattern, what, [&] { return detail() + " gives " + Repr(cut); });
}

// The answer of the EMF box to a numeric text that reads as `emf`: out of range exactly outside
// the type's range; nothing for B below 0.001 mV; otherwise one temperature, cut to hundredths and
// shown with "#0.00".
template <typename Detail>
void CheckEmfAnswer(TcType type, double emf, const BoxUpdate& update, const Detail& detail) {
    const Range range = TypeData(type).signal;
    const bool outside = emf < range.lowest || emf > range.highest;
    FENDU_CHECK((update.kind == BoxUpdate::Kind::kOutOfRange) == outside,
                "EMF out of range exactly outside the type's range", detail());
    if (outside) return;
    const bool gap = type == TcType::B && emf < 0.001;
    FENDU_CHECK(update.kind == (gap ? BoxUpdate::Kind::kNothing : BoxUpdate::Kind::kWrite),
                "an EMF in range gives a result, except B below 0.001 mV", detail());
    if (gap) return;
    FENDU_CHECK(update.writes.size() == 1, "one temperature per EMF", detail());
    CheckShownWrite(update.writes[0], -280.0, 1830.0, 2, Pattern::kHundredths, "temperature",
                    detail);
}

}  // namespace fendu::fuzz
