// The answer of an entry box as one line of text, for tables of cases: the texts written into the
// partner box in order ("1573.278 then 1573.252"; "100.000 for the empty entry" when they answer
// an empty entry), or what happened instead.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include "fendu/boxes.h"

namespace fendu::test {

inline constexpr const char* kOut = "<out of range>";
inline constexpr const char* kNone = "<nothing>";  // not a number, or in range but in no segment

inline std::string Shown(const BoxUpdate& update) {
    switch (update.kind) {
        case BoxUpdate::Kind::kOutOfRange:
            return kOut;
        case BoxUpdate::Kind::kNothing:
            return kNone;
        case BoxUpdate::Kind::kWrite:
            break;
    }
    std::string written;
    for (const BoxWrite& write : update.writes)
        written += (written.empty() ? "" : " then ") + write.text;
    return update.from_empty_entry ? written + " for the empty entry" : written;
}

// One case of an entry-to-shown-text table.
template <typename Sensor>
struct EntryRow {
    const char* name;
    Sensor type;
    const char* entry;
    const char* shown;
};

// How GoogleTest prints a row: its name only.
template <typename Sensor>
void PrintTo(const EntryRow<Sensor>& row, std::ostream* out) {
    *out << row.name;
}

// A GoogleTest parameter name from a row name: letters and digits kept, the rest "_".
inline std::string TestName(std::string_view name) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

template <typename Row>
std::string RowTestName(const ::testing::TestParamInfo<Row>& info) {
    return TestName(info.param.name);
}

}  // namespace fendu::test
