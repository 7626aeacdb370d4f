// The option table: every option is in --help, in the manual page and in the README's list, an
// unknown one is refused, and the rules on options that do not go together hold.
#include <fstream>
#include <iterator>

#include "options.h"
#include "table_test.h"

namespace fendu::table {
namespace {

std::string SourceFile(const char* path) {
    std::ifstream in(std::string(FENDU_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "--reference-junction" as troff writes it: "\-\-reference\-junction".
std::string Troff(std::string_view name) {
    std::string out;
    for (char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(OptionTable, EveryOptionInTheHelpTheManualAndTheReadme) {
    const std::string help = HelpText();
    const std::string manual = SourceFile("packaging/fendu-table.1.in");
    const std::string readme = SourceFile("README.md");
    ASSERT_FALSE(OptionRows().empty());
    for (const OptionRow& row : OptionRows()) {
        const std::string name(row.name);
        EXPECT_NE(help.find("  " + name), std::string::npos) << name;
        // An entry of its own in the manual's list: ".B --sheet", ".BI --at X", ".BR --help".
        EXPECT_TRUE(manual.find(".B " + Troff(name)) != std::string::npos ||
                    manual.find(".BI " + Troff(name)) != std::string::npos ||
                    manual.find(".BR " + Troff(name)) != std::string::npos)
            << name << " has no entry in the manual";
        EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name << " not in README";
        if (!row.alias.empty()) {
            EXPECT_NE(help.find(std::string(row.alias)), std::string::npos) << row.alias;
            EXPECT_NE(manual.find(Troff(row.alias)), std::string::npos) << row.alias;
            EXPECT_NE(readme.find("`" + std::string(row.alias) + "`"), std::string::npos);
        }
        // A flag has no argument and sets a bool; an option with one sets a text or texts.
        EXPECT_EQ(row.argument.empty(), std::holds_alternative<bool Arguments::*>(row.member))
            << name;
    }
}

TEST(OptionTable, UnknownOptionsAreRefusedNamingTheKnownOnes) {
    for (std::string_view unknown : {"--form", "-x", "--helpme", "--Help", "---from"}) {
        const Invocation invocation = Parse({"K", unknown});
        EXPECT_EQ(invocation.action, Invocation::Action::kError) << unknown;
        EXPECT_TRUE(invocation.error.starts_with("unknown option '" + std::string(unknown) + "'"))
            << invocation.error;
        for (const OptionRow& row : OptionRows())
            EXPECT_NE(invocation.error.find(std::string(row.name)), std::string::npos) << row.name;
    }
    EXPECT_EQ(Parse({"-h"}).action, Invocation::Action::kHelp);
    EXPECT_EQ(Parse({"K", "-h", "--bogus"}).action, Invocation::Action::kHelp);
    EXPECT_EQ(Parse({"K", "--from", "-h"}).action, Invocation::Action::kError);  // -h as a value
}

TEST(OptionTable, EveryRuleRefusesEachOptionItLeavesOut) {
    // Each rule, with the options it applies to, refuses each option it names, and names it.
    const std::map<std::string_view, std::vector<std::string_view>> needs = {
        {"--at", {"--at", "100"}},
        {"--check", {"--tolerance", "A", "--check", "100=138.51"}},
        {"--sheet", {"--sheet"}},
        {"--points", {"--points", "0,100"}},
        {"--compare", {"--compare"}},
        {"--places", {"--standard", "--at", "100", "--places", "3"}},
        {"--fit", {"--fit", "0=100"}},
        {"--fit-file", {"--fit-file", "points.txt"}},
        {"--sensor", {"--sensor", "s.toml"}},
        {"--record", {"--record", "r.toml"}},
    };
    const std::map<std::string_view, std::vector<std::string_view>> values = {
        {"--from", {"--from", "0"}},
        {"--to", {"--to", "100"}},
        {"--step", {"--step", "1"}},
        {"--format", {"--format", "csv"}},
        {"--width", {"--width", "90"}},
        {"--page-length", {"--page-length", "20"}},
        {"--check", {"--check", "1=2"}},
        {"--sheet", {"--sheet"}},
        {"--points", {"--points", "0"}},
        {"--reverse", {"--reverse"}},
        {"--compare", {"--compare"}},
        {"--standard", {"--standard"}},
        {"--at", {"--at", "100"}},
        {"--places", {"--places", "3"}},
        {"--tolerance", {"--tolerance", "A"}},
        {"--reference-junction", {"--reference-junction", "20"}},
        {"--sensor", {"--sensor", "s.toml"}},
    };
    for (const LeaveOutRule& rule : LeaveOutRules()) {
        for (std::string_view left : rule.leave_out) {
            std::vector<std::string_view> args = {"Pt100"};
            for (std::string_view when : rule.when)
                for (std::string_view a : needs.at(when)) args.push_back(a);
            for (std::string_view a : values.at(left)) args.push_back(a);
            const Invocation invocation = Parse(args);
            EXPECT_EQ(invocation.error,
                      std::string(rule.reason_en) + "; leave out " + std::string(left))
                << rule.reason_en << " / " << left;
        }
    }
    EXPECT_EQ(ParseCommandLine(std::vector<std::string_view>{"K", "--compare", "--standard"},
                               Language::kChinese)
                  .error,
              "--compare 已将分度手册与标准对比；请去掉 --standard");
}

}  // namespace
}  // namespace fendu::table
