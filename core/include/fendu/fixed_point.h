// An exact decimal as the bench writes it: a whole number of units of 10^-places. 138.5062 ohms is
// {1385062, 4}; 25 degrees with two places is {2500, 2}. Entries, cells and the standards' rounded
// values travel in this form, so that no value is read back from a double or from a text.
//
// Its text and its parser are the one pair every part uses: a plain decimal, "." whatever the
// locale, no exponent, no grouping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fendu {

struct FixedPoint {
    std::int64_t units = 0;
    int places = 0;  // 0 .. 18

    friend constexpr bool operator==(const FixedPoint&, const FixedPoint&) = default;
};

// The value with exactly its places: "-" before a negative value, at least one digit before the
// point, no sign on zero. {4096, 3} gives "4.096", {-5, 3} "-0.005", {2500, 2} "25.00".
std::string Text(FixedPoint value);
// The same without trailing zeros after the point, nor the point when they are all zeros:
// {2350, 2} gives "23.5", {2500, 2} "25".
std::string PlainText(FixedPoint value);

// The same value at `places`: none when it lies between two of its steps or does not fit.
std::optional<std::int64_t> UnitsAt(FixedPoint value, int places);

// Why a text is not a FixedPoint.
enum class DecimalProblem {
    kNotADecimal,    // not [+|-] digits [. digits]
    kTooLarge,       // more than 15 digits before the point: far outside every range
    kTooManyPlaces,  // more than 18 significant places, or more digits than 64 bits hold
};

struct ParsedDecimal {
    FixedPoint value;                       // with trailing zeros dropped: "0.010" is {1, 2}
    std::optional<DecimalProblem> problem;  // set when the text is refused; value is then 0
};

// A plain decimal, ASCII only: [+|-] digits [. digits], at least one digit each side of a point.
ParsedDecimal ParseDecimal(std::string_view text);

}  // namespace fendu
