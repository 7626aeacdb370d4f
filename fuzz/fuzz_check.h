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

#include "cut_check.h"
#include "fendu/number_text.h"
#include "fendu/thermocouple.h"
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

// A cut result as the window shows it: finite and between `lowest` and `highest`, a whole number
// of thousandths or hundredths (`decimals`), and its general text formatted with the pattern has
// the pattern's shape and reads back as exactly the cut value (a text of k thousandths reads as
// the nearest double to k / 1000, which is what the cut produced). `what` names the result.
template <typename Detail>
void CheckShownResult(double cut, double lowest, double highest, int decimals, Pattern pattern,
                      std::string_view what, const Detail& detail) {
    const auto name = [&](const char* invariant) { return std::string(what) + invariant; };
    FENDU_CHECK(std::isfinite(cut) && cut >= lowest && cut <= highest, name(" plausible"),
                detail() + " gives " + Repr(cut));
    FENDU_CHECK(IsWholeNumberOf(cut, decimals),
                name(decimals == 3 ? " cut to thousandths" : " cut to hundredths"),
                detail() + " gives " + Repr(cut));
    const std::string shown = FormatWithPattern(GeneralText(cut), pattern);
    const auto back = grammar::NumberIn(shown);
    FENDU_CHECK(IsPatternText(shown, pattern == Pattern::kThousandths ? 3 : 2) &&
                    back.has_value() && *back == cut,
                name(" shown with ") + std::string(PatternText(pattern)),
                detail() + " gives " + Repr(cut) + " shown as \"" + shown + "\"");
}

// The answer of the EMF box's conversion for a numeric text that reads as `emf`, the box active:
// out of range exactly outside the type's range; nothing for B below 0.001 mV; otherwise a
// temperature cut to hundredths and shown with "#0.00".
template <typename Detail>
void CheckEmfAnswer(TcType type, double emf, const TcEmfAnswer& answer, const Detail& detail) {
    const Range range = TcEmfRange(type);
    const bool outside = emf < range.lowest || emf > range.highest;
    FENDU_CHECK((answer.outcome == TcEmfOutcome::kOutOfRange) == outside,
                "EMF out of range exactly outside the type's range", detail());
    if (outside) return;
    const bool gap = type == TcType::B && emf < 0.001;
    FENDU_CHECK(answer.outcome == (gap ? TcEmfOutcome::kNoResult : TcEmfOutcome::kResult),
                "an EMF in range gives a result, except B below 0.001 mV", detail());
    if (gap) return;
    CheckShownResult(answer.temperature, -280.0, 1830.0, 2, Pattern::kHundredths, "temperature",
                     detail);
}

}  // namespace fendu::fuzz
