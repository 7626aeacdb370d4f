// One run of fendu-table: the arguments read, the action carried out, what it prints and its exit
// status. The program (main.cpp) and the page's module (web/fendu_web.cpp) both run it; they differ
// only in where files come from and go to: the file system, or the files the page put in memory.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vocabulary.h"

namespace fendu::table {

// Where an option's file is read from and written to (--sensor FILE, --record FILE, --output
// FILE). A path is used only to read or write that file.
class Files {
public:
    virtual ~Files() = default;
    // The file's whole text; none when it cannot be read.
    virtual std::optional<std::string> Read(std::string_view path) = 0;
    // Writes the whole text; false when it cannot be written.
    virtual bool Write(std::string_view path, std::string_view text) = 0;
};

// The exit statuses.
inline constexpr int kPassed = 0;   // printed (a verdict: every reading inside)
inline constexpr int kRefused = 2;  // an argument or a file refused: `error` says why
inline constexpr int kOutside = 3;  // printed, and a reading lies outside its tolerance

struct Outcome {
    int status = kPassed;
    std::string output;  // what goes to standard output (kPassed, kOutside)
    std::string error;   // kRefused: one line naming the problem, without the program's name
    Language language = Language::kEnglish;
};

// The arguments after the program's name, in the language of the environment.
Outcome Run(std::span<const std::string_view> arguments, Language language, Files& files);

}  // namespace fendu::table
