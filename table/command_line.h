// The command line of fendu-table: TYPE [--from T] [--to T] [--step S] [--reverse]
// [--format text|csv|markdown], or --help, or --version. Options take their value as the next
// argument or after "=" (--from=-50, --from -50).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "graduation.h"

namespace fendu::table {

struct Invocation {
    enum class Action { kTable, kHelp, kVersion, kError };
    Action action = Action::kError;
    Table table;                    // kTable
    Format format = Format::kText;  // kTable
    std::string error;              // kError: one line naming the problem and what is allowed
};

// The arguments after the program's name. The first --help or --version wins over what follows
// it; a problem found before it is reported instead.
Invocation ParseCommandLine(std::span<const std::string_view> arguments);

std::string HelpText();
std::string VersionText();  // "fendu-table 1.0.0\n"

}  // namespace fendu::table
