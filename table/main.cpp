// fendu-table: the graduation table of one sensor type on standard output. The whole output is
// built first and written at once, so a bad argument leaves standard output untouched.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

namespace {

// The exit status of a verdict with a reading outside its tolerance.
constexpr int kOutside = 3;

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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const fendu::table::Language language = fendu::table::LanguageFromEnvironment(
        std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    const fendu::table::Invocation invocation = fendu::table::ParseCommandLine(arguments, language);
    switch (invocation.action) {
        case fendu::table::Invocation::Action::kHelp:
            return Write(fendu::table::HelpText(), invocation.language);
        case fendu::table::Invocation::Action::kVersion:
            return Write(fendu::table::VersionText(), invocation.language);
        case fendu::table::Invocation::Action::kTable:
            return Write(fendu::table::Render(invocation.table, invocation.format),
                         invocation.language);
        case fendu::table::Invocation::Action::kValue:
            return Write(fendu::table::RenderValue(invocation.table), invocation.language);
        case fendu::table::Invocation::Action::kSheet:
            return Write(
                fendu::table::RenderSheet(invocation.table, invocation.points, invocation.format),
                invocation.language);
        case fendu::table::Invocation::Action::kCheck: {
            const fendu::table::Verdict verdict =
                fendu::table::RenderCheck(invocation.table, invocation.checks);
            const int written = Write(verdict.text, invocation.language);
            return written != 0 ? written : verdict.all_inside ? 0 : kOutside;
        }
        case fendu::table::Invocation::Action::kError:
            break;
    }
    std::fprintf(stderr, "fendu-table: %s\n", invocation.error.c_str());
    return 2;
}
