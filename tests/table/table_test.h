// What the tests of fendu-table share: the output of a command line, and reading it back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "fendu/boxes.h"
#include "fendu/standard.h"
#include "graduation.h"
#include "tolerance.h"
#include "worksheet.h"

namespace fendu::table {

// The output for a command line (the arguments after the program's name).
inline std::string Output(const std::vector<std::string_view>& arguments) {
    const Invocation invocation = ParseCommandLine(arguments);
    EXPECT_EQ(invocation.action, Invocation::Action::kTable) << invocation.error;
    return Render(invocation.table, invocation.format);
}

inline Invocation Parse(const std::vector<std::string_view>& arguments) {
    return ParseCommandLine(arguments);
}

// The grid point n (entry n * 10^-decimals) of a decimal text.
inline std::int64_t GridPoint(std::string_view text, int decimals) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return std::llround(value * std::pow(10.0, decimals));
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A CSV line without the columns every row carries on what the table is (type, direction,
// functions, reference junction, class).
inline std::string WithoutIdentity(std::string line) {
    for (int k = 0; k < 5; ++k) line.erase(line.rfind(','));
    return line;
}

inline std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace fendu::table
