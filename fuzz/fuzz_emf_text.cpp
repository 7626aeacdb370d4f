// The EMF box with arbitrary texts, and the type names with arbitrary texts.
// Invariants: only the eight exact letters name a type; for a type, a text that is not numeric
// answers nothing; a numeric one is out of range exactly outside the type's range, and otherwise
// gives one temperature cut to hundredths and shown as "#0.00" (nothing for B below 0.001 mV).
//
// Input: byte 0 says whether the type comes from a letter of the catalogue (bit 1, the letter
// chosen by the bits above) or from the next (byte 0 >> 2) % 4 bytes, read as its name; the rest
// is the EMF text.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fendu/boxes.h"
#include "fendu/catalogue.h"
#include "fendu/number_text.h"
#include "fuzz_check.h"

namespace {

using fendu::TcType;

constexpr std::pair<std::string_view, TcType> kNames[] = {
    {"S", TcType::S}, {"R", TcType::R}, {"B", TcType::B}, {"K", TcType::K},
    {"N", TcType::N}, {"E", TcType::E}, {"J", TcType::J}, {"T", TcType::T},
};

std::optional<TcType> ExpectedType(std::string_view text) {
    for (const auto& [name, type] : kNames) {
        if (text == name) return type;
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t control = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string type_text;
    if ((control & 2U) != 0) {
        type_text = std::string(kNames[(control >> 2) % 8U].first);
    } else {
        const std::size_t length = std::min<std::size_t>((control >> 2) % 4U, rest.size());
        type_text = std::string(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    const auto detail = [&] {
        return std::string("type \"" + type_text + "\" EMF text \"" + std::string(rest) + "\"");
    };
    const std::optional<TcType> type = fendu::FindTcType(type_text);
    FENDU_CHECK(type == ExpectedType(type_text), "only the eight letters name a type", detail());
    if (!type) return 0;
    const fendu::BoxUpdate update = fendu::EmfToCelsius(*type, rest);
    FENDU_CHECK(!update.from_empty_entry && !update.whole_degrees,
                "the EMF box has no empty-entry text and reads no whole degrees", detail());
    if (!fendu::IsNumeric(rest)) {
        FENDU_CHECK(update.kind == fendu::BoxUpdate::Kind::kNothing,
                    "a text that is not numeric answers nothing", detail());
        return 0;
    }
    fendu::fuzz::CheckEmfAnswer(*type, *fendu::TextToDouble(rest), update, detail);
    return 0;
}
