// The whole EMF-box path with arbitrary texts: any list text, any EMF text, active or not.
// Invariants: the type is tested first and only the eight exact letters choose one; then the
// focus guard (active and numeric) decides between ignoring and converting; then the range; a
// result is cut to hundredths and shows as "#0.00".
//
// Input: byte 0 holds the active flag (bit 0) and whether the list text is a real type letter
// (bit 1, letter chosen by the bits above) or the next (byte 0 >> 2) % 4 bytes; the rest is the
// EMF text.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fendu/number_text.h"
#include "fendu/thermocouple.h"
#include "fuzz_check.h"

namespace {

std::optional<fendu::TcType> ExpectedType(std::string_view text) {
    for (const auto type : fendu::kTcTypes) {
        if (text == fendu::TcTypeName(type)) return type;
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t control = data[0];
    const bool active = (control & 1U) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string type_text;
    if ((control & 2U) != 0) {
        type_text = std::string(fendu::TcTypeName(fendu::kTcTypes[(control >> 2) % 8U]));
    } else {
        const std::size_t length = std::min<std::size_t>((control >> 2) % 4U, rest.size());
        type_text = std::string(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    const auto detail = [&] {
        return std::string("type \"" + type_text + "\" EMF text \"" + std::string(rest) +
                           "\" active " + (active ? "yes" : "no"));
    };
    const auto answer = fendu::TcEmfToTemperature(type_text, rest, active);
    const auto type = ExpectedType(type_text);
    FENDU_CHECK(type == fendu::FindTcType(type_text),
                "FindTcType compares the eight letters exactly", detail());
    if (!type) {
        FENDU_CHECK(answer.outcome == fendu::TcEmfOutcome::kChooseType,
                    "no type chosen asks for a type, before anything else", detail());
        return 0;
    }
    if (!active || !fendu::IsNumeric(rest)) {
        FENDU_CHECK(answer.outcome == fendu::TcEmfOutcome::kIgnored,
                    "an inactive box or a non-numeric text is ignored", detail());
        return 0;
    }
    fendu::fuzz::CheckEmfAnswer(*type, *fendu::TextToDouble(rest), answer, detail);
    return 0;
}
