// Files in memory for Run, as the page's module keeps them, and the documented sensor files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run.h"

namespace fendu::table {

class MemoryFiles final : public Files {
public:
    std::optional<std::string> Read(std::string_view path) override {
        const auto file = files.find(std::string(path));
        if (file == files.end()) return std::nullopt;
        return file->second;
    }
    bool Write(std::string_view path, std::string_view text) override {
        if (path.starts_with("/unwritable/")) return false;
        files[std::string(path)] = std::string(text);
        return true;
    }
    std::map<std::string, std::string> files;
};

// The files of docs/examples/sensors in memory, and a run over them.
struct ExampleRun {
    MemoryFiles files;
    ExampleRun() {
        for (const char* name : {"sprt-a8b8.toml", "pt100-cvd.toml", "type-s-zn-al-cu.toml"}) {
            std::ifstream in(std::string(FENDU_EXAMPLES_DIR) + "/" + name);
            EXPECT_TRUE(in) << name;
            files.files[name] = {std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
        }
    }
    Outcome operator()(std::vector<std::string_view> args, Language language = Language::kEnglish) {
        return Run(args, language, files);
    }
};

// Each command line refused with its message, exit status 2 and nothing printed.
inline void ExpectRefusals(ExampleRun& run,
                           const std::map<std::vector<std::string_view>, std::string>& refusals) {
    for (const auto& [args, message] : refusals) {
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, kRefused) << message;
        EXPECT_EQ(outcome.error, message);
        EXPECT_TRUE(outcome.output.empty()) << message;
    }
}

}  // namespace fendu::table
