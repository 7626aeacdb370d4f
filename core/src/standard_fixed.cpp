// The standards' rounded values at the places of the booklet's own tables, for entries of two
// places: the general form of the two functions until they answer at any places themselves.
#include <cstdint>
#include <optional>

#include "fendu/number_text.h"
#include "fendu/standard.h"

namespace fendu {
namespace {

// The value in units of 10^-places, when it has no more places than that.
std::optional<std::int64_t> At(FixedPoint value, int places) {
    if (value.places < 0 || value.places > places) return std::nullopt;
    return value.units * PowerOfTen(places - value.places);
}

}  // namespace

std::optional<std::int64_t> StandardSignal(const Sensor& type, FixedPoint celsius, FixedPoint ref,
                                           int places) {
    const std::optional<std::int64_t> t = At(celsius, 2), r = At(ref, 2);
    if (!t || !r || places != 3) return std::nullopt;
    return StandardSignalThousandths(type, *t, *r);
}

std::optional<std::int64_t> StandardCelsius(const Sensor& type, FixedPoint signal, FixedPoint ref,
                                            int places) {
    const std::optional<std::int64_t> e = At(signal, 3), r = At(ref, 2);
    if (!e || !r || places != 2) return std::nullopt;
    return StandardCelsiusHundredths(type, *e, *r);
}

}  // namespace fendu
