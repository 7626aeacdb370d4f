#include "run.h"

#include "command_line.h"
#include "graduation.h"
#include "worksheet.h"

namespace fendu::table {

Outcome Run(std::span<const std::string_view> arguments, Language language, Files& files) {
    (void)files;  // no option reads or writes a file yet
    const Invocation invocation = ParseCommandLine(arguments, language);
    Outcome outcome;
    outcome.language = invocation.language;
    switch (invocation.action) {
        case Invocation::Action::kHelp:
            outcome.output = HelpText();
            return outcome;
        case Invocation::Action::kVersion:
            outcome.output = VersionText();
            return outcome;
        case Invocation::Action::kTable:
            outcome.output = Render(invocation.table, invocation.format);
            return outcome;
        case Invocation::Action::kValue:
            outcome.output = RenderValue(invocation.table);
            return outcome;
        case Invocation::Action::kSheet:
            outcome.output = RenderSheet(invocation.table, invocation.points, invocation.format);
            return outcome;
        case Invocation::Action::kCheck: {
            Verdict verdict = RenderCheck(invocation.table, invocation.checks);
            outcome.status = verdict.all_inside ? kPassed : kOutside;
            outcome.output = std::move(verdict.text);
            return outcome;
        }
        case Invocation::Action::kError:
            break;
    }
    outcome.status = kRefused;
    outcome.error = invocation.error;
    return outcome;
}

}  // namespace fendu::table
