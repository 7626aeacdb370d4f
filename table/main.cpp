// fendu-table: the graduation table of one sensor type on standard output. The whole output is
// built first and written at once, so a bad argument leaves standard output untouched.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

namespace {

// 0 when all of it is written, else 1 with the reason on standard error.
int Write(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written) return 0;
    std::fprintf(stderr, "fendu-table: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const fendu::table::Invocation invocation = fendu::table::ParseCommandLine(arguments);
    switch (invocation.action) {
        case fendu::table::Invocation::Action::kHelp:
            return Write(fendu::table::HelpText());
        case fendu::table::Invocation::Action::kVersion:
            return Write(fendu::table::VersionText());
        case fendu::table::Invocation::Action::kTable:
            return Write(fendu::table::Render(invocation.table, invocation.format));
        case fendu::table::Invocation::Action::kError:
            break;
    }
    std::fprintf(stderr, "fendu-table: %s\n", invocation.error.c_str());
    return 2;
}
