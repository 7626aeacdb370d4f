// The steps of the command line that read the options' values into an invocation (entries.cpp),
// each returning the refusal of the first bad value, or an empty one. command_line.cpp runs them
// in order after reading the arguments (options.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "options.h"
#include "refusal.h"

namespace fendu::table {

// Picks the text of the language: every message exists in both.
struct Say {
    Language language;
    std::string operator()(std::string en, std::string zh) const;
    // The message of the language with its parts filled in (Filled, vocabulary.h).
    std::string operator()(std::string_view en, std::string_view zh,
                           std::initializer_list<std::string_view> parts) const;
};

// Options that do not go together, and the options that need another.
Refusal CheckCombinations(const Arguments& args, const Say& say);
Refusal SetFormat(const Arguments& args, const Say& say, Invocation& invocation);
// --width and --page-length.
Refusal SetTextShape(const Arguments& args, const Say& say, Format format, Table& table);
// --standard and --compare.
Refusal SetFunctions(const Arguments& args, const Say& say, Table& table);
Refusal SetReferenceJunction(const Arguments& args, const Say& say, Table& table);
Refusal SetTolerance(const Arguments& args, const Say& say, Table& table);
Refusal SetStep(const Arguments& args, const Say& say, Table& table);
// --from and --to of a table.
Refusal SetBounds(const Arguments& args, const Say& say, Table& table);
// --at (and --places).
Refusal SetValueEntry(const Arguments& args, const Say& say, Table& table);
Refusal SetChecks(const Arguments& args, const Say& say, Table& table,
                  std::vector<CheckPoint>& checks);
Refusal SetSheetPoints(const Arguments& args, const Say& say, Table& table,
                       std::vector<std::int64_t>& points);

}  // namespace fendu::table
