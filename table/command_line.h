// The command line of fendu-table: TYPE [--from T] [--to T] [--step S] [--reverse]
// [--format text|csv|markdown], or --help, or --version. Options take their value as the next
// argument or after "=" (--from=-50, --from -50).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graduation.h"
#include "refusal.h"
#include "run.h"
#include "worksheet.h"

namespace fendu::table {

struct Invocation {
    enum class Action { kTable, kValue, kCheck, kSheet, kFit, kRecord, kHelp, kVersion, kError };
    Action action = Action::kError;
    Table table;                       // kTable; kValue: the one entry table.from (--at)
    Format format = Format::kText;     // kTable, kSheet
    std::vector<CheckPoint> checks;    // kCheck
    std::vector<std::int64_t> points;  // kSheet
    std::string fit_report;            // kFit: the report (fit_action.h)
    std::string output_path;           // kFit: --output, empty without it
    std::string output_text;           // kFit: the fitted sensor's file, for output_path
    std::string record;                // kRecord: the record file's path
    std::string record_format;         // kRecord: text, markdown, csv or json
    std::string error;                 // kError: one line naming the problem and what is allowed
    Refusal refusal;                   // kError: the same as a value (error is its message)
    Language language = Language::kEnglish;  // of the table and of the messages
};

// The language the environment asks for: the first non-empty of LC_ALL, LC_MESSAGES and LANG
// (as POSIX orders them) beginning with "zh" gives Chinese; anything else, or none, English.
Language LanguageFromEnvironment(const char* lc_all, const char* lc_messages, const char* lang);

// The arguments after the program's name, with the language of the environment (--language
// overrides it). The first --help or --version wins over what follows it; a problem found
// before it is reported instead. The files of --sensor and --fit-file are read from `files`
// (none: they cannot be read).
Invocation ParseCommandLine(std::span<const std::string_view> arguments,
                            Language language = Language::kEnglish, Files* files = nullptr);

// What --at prints: the cell's text and a newline; with a class, the tolerance in degrees and in
// the unit after it ("138.506 ±0.35 ℃ (±0.133 Ω)").
std::string RenderValue(const Table& table);

// "cannot write the output: " in the language, for main's one line.
std::string_view CannotWrite(Language language);

std::string HelpText();
std::string VersionText();  // "fendu-table 1.0.0\n"

}  // namespace fendu::table
