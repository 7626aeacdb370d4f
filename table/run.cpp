#include "run.h"

#include "command_line.h"
#include "graduation.h"
#include "worksheet.h"

namespace fendu::table {

Outcome Run(std::span<const std::string_view> arguments, Language language, Files& files) {
    const Invocation invocation = ParseCommandLine(arguments, language, &files);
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
        case Invocation::Action::kFit:
            // The sensor file only once the fit is made, and the report only once it is written.
            if (!invocation.output_path.empty() &&
                !files.Write(invocation.output_path, invocation.output_text)) {
                outcome.status = kRefused;
                outcome.error =
                    (invocation.language == Language::kChinese
                         ? "--output '" + invocation.output_path + "'：无法写入该文件"
                         : "--output '" + invocation.output_path + "': the file cannot be written");
                return outcome;
            }
            outcome.output = invocation.fit_report;
            return outcome;
        case Invocation::Action::kError:
            break;
    }
    outcome.status = kRefused;
    outcome.error = invocation.error;
    return outcome;
}

}  // namespace fendu::table
