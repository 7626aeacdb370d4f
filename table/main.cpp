// fendu-table: the graduation table of one sensor type on standard output. The whole output is
// built first and written at once, so a bad argument leaves standard output untouched.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ios>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "run.h"

namespace {

// 0 when all of it is written and standard output is closed without an error, else 1 with the
// reason on standard error: a short output is only written out at the flush or the close.
int Write(const std::string& text, fendu::table::Language language) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    const bool flushed = written && std::fflush(stdout) == 0;
    const int reason = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (written && flushed && closed) return 0;
    std::fprintf(stderr, "fendu-table: %.*s%s\n",
                 static_cast<int>(fendu::table::CannotWrite(language).size()),
                 fendu::table::CannotWrite(language).data(),
                 std::strerror(flushed ? errno : reason));
    return 1;
}

// The files of the options, on disk.
class DiskFiles final : public fendu::table::Files {
public:
    std::optional<std::string> Read(std::string_view path) override {
        std::ifstream in{std::string(path), std::ios::binary};
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return std::move(text).str();
    }
    bool Write(std::string_view path, std::string_view text) override {
        std::ofstream out{std::string(path), std::ios::binary | std::ios::trunc};
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        return static_cast<bool>(out);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const fendu::table::Language language = fendu::table::LanguageFromEnvironment(
        std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    DiskFiles files;
    const fendu::table::Outcome outcome = fendu::table::Run(arguments, language, files);
    if (outcome.status == fendu::table::kRefused) {
        std::fprintf(stderr, "fendu-table: %s\n", outcome.error.c_str());
        return outcome.status;
    }
    const int written = Write(outcome.output, outcome.language);
    return written != 0 ? written : outcome.status;
}
