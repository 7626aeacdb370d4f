// The options of fendu-table as a table: each row names an option, its argument, its lines in
// --help and the member of Arguments it sets, so that an option is one row here plus its use in
// command_line.cpp. The rules on options that do not go together are a table too.
#pragma once

#include <forward_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fendu::table {

// The raw arguments, before they are checked against the type.
struct Arguments {
    std::optional<std::string_view> type;
    std::optional<std::string_view> from, to, step, format, reference_junction, tolerance, at,
        points, places, width, page_length, language;
    std::vector<std::string_view> checks;  // --check, which may be given again
    // A sensor's own function (sensor_values.h) and fits (fit_action.h).
    std::optional<std::string_view> sensor, fit_file, rtp, subrange, deviation, output;
    std::vector<std::string_view> fits;      // --fit, which may be given again
    std::optional<std::string_view> record;  // --record FILE
    bool reverse = false;
    bool standard = false;
    bool compare = false;
    bool sheet = false;
    bool help = false;
    bool version = false;
    // Values as a Chinese keyboard types them, rewritten in ASCII (see KeyboardText); the views
    // above point into these.
    std::forward_list<std::string> rewritten;
};

// A value as a Chinese keyboard in full-width mode types it, in ASCII: full-width digits, signs,
// point, comma and equals sign ("１００，２００" is "100,200"), and the ideographic full stop "。"
// as the point. Every other character stays as it is.
std::string KeyboardText(std::string_view text);

// What an option sets: a flag, a value given once, or values given again and again.
using Member = std::variant<bool Arguments::*, std::optional<std::string_view> Arguments::*,
                            std::vector<std::string_view> Arguments::*>;

struct OptionRow {
    std::string_view name;      // "--from"
    std::string_view argument;  // what --help calls its value ("T"), empty for a flag
    std::string_view help;      // its lines in --help's list, each ending in "\n"; empty where
                                // the row before describes it too (--to with --from)
    Member member;
    std::string_view alias = {};  // a short name ("-h")
    // --help lists the rows in order, but a row with help_before just before the row it names
    // (--format with the other layout options).
    std::string_view help_before = {};
};

// Every option, in the order --help lists them.
std::span<const OptionRow> OptionRows();

// The row of a name (or alias); none for an unknown one.
const OptionRow* FindOption(std::string_view name);

// Whether the option is given.
bool Given(const Arguments& args, std::string_view name);

// Options that do not go together: when every option of `when` is given, the first given of
// `leave_out` is refused with the reason and "leave out" it.
struct LeaveOutRule {
    std::vector<std::string_view> when;
    std::vector<std::string_view> leave_out;
    std::string_view reason_en;  // "--at prints one value"
    std::string_view reason_zh;
};
std::span<const LeaveOutRule> LeaveOutRules();

// The first refusal of the rules: "--at prints one value; leave out --from"; empty for none.
std::string FirstLeftOut(const Arguments& args, bool chinese);

}  // namespace fendu::table
