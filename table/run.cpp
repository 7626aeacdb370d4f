#include "run.h"

#include "command_line.h"
#include "graduation.h"
#include "record_run.h"
#include "worksheet.h"

namespace fendu::table {
namespace {

// --record FILE: the record and the files it names, read through `files`. The record checks that
// each path it names is relative and stays beside it; here such a path is taken from the record's
// own folder ("lab/k.toml" names "s.toml": "lab/s.toml").
Outcome RunRecordFile(const Invocation& invocation, Files& files) {
    Outcome outcome;
    outcome.language = invocation.language;
    const bool zh = invocation.language == Language::kChinese;
    const std::optional<std::string> text = files.Read(invocation.record);
    if (!text) {
        outcome.status = kRefused;
        outcome.error =
            (zh ? "无法读取记录文件 " : "cannot read the record file ") + invocation.record;
        return outcome;
    }
    const std::size_t slash = invocation.record.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : invocation.record.substr(0, slash + 1);
    const RecordFileReader read = [&](std::string_view path) {
        return files.Read(folder + std::string(path));
    };
    const std::string& f = invocation.record_format;
    const RecordFormat format = f == "markdown" ? RecordFormat::kMarkdown
                                : f == "csv"    ? RecordFormat::kCsv
                                : f == "json"   ? RecordFormat::kJson
                                                : RecordFormat::kText;
    RecordOutcome record = RunRecord(*text, read, invocation.language, format);
    if (record.error) {
        outcome.status = kRefused;
        outcome.error = (zh ? "记录文件 " : "record ") + invocation.record + (zh ? "：" : ": ") +
                        record.error->Message(invocation.language);
        return outcome;
    }
    outcome.status = record.exit_code == 0 ? kPassed : kOutside;
    outcome.output = std::move(record.text);
    return outcome;
}

}  // namespace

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
        case Invocation::Action::kRecord:
            return RunRecordFile(invocation, files);
        case Invocation::Action::kError:
            break;
    }
    outcome.status = kRefused;
    outcome.error = invocation.error;
    return outcome;
}

}  // namespace fendu::table
