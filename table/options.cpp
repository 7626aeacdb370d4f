#include "options.h"

#include <array>
#include <type_traits>

namespace fendu::table {
namespace {

using A = Arguments;

// --help's list of options, one row an option (see HelpText for the rest of it).
const std::array kRows = {
    OptionRow{"--from", "T",
              "  --from T, --to T  the first and the last entry, in whole degrees (default: where\n"
              "                    the type has values); with --reverse in mV or Ω, on the step.\n"
              "                    With --standard to 0.0001 ℃ (0.000001 mV or Ω): the first\n"
              "                    entry at or above --from, the last at or below --to\n",
              &A::from},
    OptionRow{"--to", "T", "", &A::to},
    OptionRow{"--step", "S",
              "  --step S          the step from one column to the next (default 1): 1 ℃ for a\n"
              "                    thermocouple, 1 or 0.1 ℃ for a resistance thermometer; with\n"
              "                    --reverse 1, 0.1, 0.01 or 0.001 mV, 1, 0.1 or 0.01 Ω\n",
              &A::step},
    OptionRow{
        "--format",
        "F",
        "  --format F        text (the default), csv (one entry a line, each line also naming\n"
        "                    type, direction, functions, reference junction and class) or\n"
        "                    markdown\n",
        &A::format,
        {},
        "--width"},
    OptionRow{"--reverse", "", "  --reverse         the temperature for each EMF or resistance\n",
              &A::reverse},
    OptionRow{
        "--standard", "",
        "  --standard        values of the standard the type comes from (IEC 60584-1:2013,\n"
        "                    IEC 60751:2008), rounded to 0.001 mV or Ω and 0.01 ℃; the title,\n"
        "                    the CSV and the markdown name it\n",
        &A::standard},
    OptionRow{"--compare", "",
              "  --compare         each cell the booklet's value (the window's) less the\n"
              "                    standard's, and a closing line with the worst difference in ℃\n",
              &A::compare},
    OptionRow{"--reference-junction", "T",
              "  --reference-junction T\n"
              "                    thermocouples: the reference junction at T ℃, to 0.01 ℃.\n"
              "                    Each cell is E(t) - E(T); with --reverse, the t where\n"
              "                    E(t) = e + E(T). With --standard E(t) - E(T) is rounded once.\n"
              "                    Without it, E(T) between two whole degrees is read as from a\n"
              "                    printed table: the line between the two degrees' EMFs, rounded\n"
              "                    to 0.001 mV. Type B without --standard: 0, or from 50 ℃ up.\n"
              "                    With --standard: to 0.0001 ℃\n",
              &A::reference_junction},
    OptionRow{
        "--tolerance", "CLASS",
        "  --tolerance CLASS the tolerance of the class at each temperature: 1, 2 or 3 of\n"
        "                    IEC 60584-1:2013 for thermocouples (B: 2 and 3; J: 1 and 2);\n"
        "                    for Pt10 Pt100 Pt500 Pt800 Pt1000 of IEC 60751:2008, wire-wound\n"
        "                    AA, A, B or C (also named W 0.1, W 0.15, W 0.3, W 0.6) and film\n"
        "                    F 0.1, F 0.15 or F 0.3. The text layout names the class below\n"
        "                    the title; csv and markdown give each entry the tolerance in ℃\n"
        "                    and in mV or Ω (the larger change of the function, uncut, over\n"
        "                    t ± tolerance, then cut, or rounded with --standard). Ranges\n"
        "                    stop at the type's own: K class 3 from -150 ℃, not -200\n",
        &A::tolerance},
    OptionRow{"--at", "X",
              "  --at X            print only the cell for the entry X, for scripts; with\n"
              "                    --tolerance, its tolerance in ℃ and in mV or Ω after it;\n"
              "                    with --standard X to 0.0001 ℃ (0.000001 mV or Ω). Without\n"
              "                    it, entries keep the window's step\n",
              &A::at},
    OptionRow{"--places", "N",
              "  --places N        with --standard and --at or --check: the answer to N places,\n"
              "                    3 or 4 for mV or Ω, 2 or 3 for ℃ (default 3 and 2), rounded\n"
              "                    once\n",
              &A::places},
    OptionRow{"--check", "T=READING",
              "  --check T=READING with --tolerance: the verdict on a reading (mV or Ω, to 0.001)\n"
              "                    at T ℃: the nominal, the deviation in the unit and in ℃\n"
              "                    (through the function's slope), the tolerance, and inside or\n"
              "                    outside; again for more points. Inside where the deviation is\n"
              "                    no larger than the tolerance in the unit as printed. With\n"
              "                    --standard T to 0.0001 ℃, the reading to 0.000001; the class's\n"
              "                    tolerance at T itself (A at 99.987 ℃: ±0.349974 ℃)\n",
              &A::checks},
    OptionRow{
        "--sheet", "",
        "  --sheet           a calibration worksheet to fill in by hand: the head (type,\n"
        "                    functions, reference junction and E(T), class, blank fields),\n"
        "                    a ruled row a point with the nominal, the tolerance and empty\n"
        "                    columns for the reading and the deviation; A4 pages of 64 lines\n"
        "                    numbered \"page x of y\" unless --page-length says otherwise\n",
        &A::sheet},
    OptionRow{"--points", "T,T,...",
              "  --points T,T,...  the worksheet's points, in ℃ (with --standard to 0.0001 ℃);\n"
              "                    or --from, --to and --step S, any multiple of 1 ℃ (0.1 ℃ for\n"
              "                    a resistance thermometer)\n",
              &A::points},
    OptionRow{"--sensor", "FILE",
              "  --sensor FILE     in place of TYPE: the calibrated sensor of a sensor file\n"
              "                    (docs/sensor-file.md), every cell from its own function,\n"
              "                    rounded once, within its validity range; the title names the\n"
              "                    sensor and its certificate. --at takes entries to 0.0001 ℃\n"
              "                    or 0.000001 mV or Ω; --places N as with --standard, also for\n"
              "                    a table. A class is the nominal type's\n",
              &A::sensor},
    OptionRow{"--fit", "T=R,...",
              "  --fit T=R,...     fit the sensor's own function to calibration points, each\n"
              "                    the temperature in ℃ (to 0.0001), '=' and the reading in Ω or\n"
              "                    mV (to 0.000001); again or comma-separated for more. TYPE\n"
              "                    Pt10 .. Pt1000: R0, A, B (C with a point below 0 ℃), 3 to 10\n"
              "                    points; SPRT with --rtp and --subrange: the subrange's\n"
              "                    coefficients; a thermocouple: its deviation function\n",
              &A::fits},
    OptionRow{"--fit-file", "FILE",
              "  --fit-file FILE   the points of --fit from a file, one T=R a line; '#' begins\n"
              "                    a comment\n",
              &A::fit_file},
    OptionRow{"--rtp", "R",
              "  --rtp R           SPRT fit: R(0.01 ℃), the resistance at the triple point of\n"
              "                    water, in Ω\n",
              &A::rtp},
    OptionRow{"--subrange", "S",
              "  --subrange S      SPRT fit: the ITS-90 subrange, 3.3.1.3, 3.3.2, 3.3.2.1,\n"
              "                    3.3.2.2, 3.3.2.3, 3.3.2.4, 3.3.2.5 or 3.3.3\n",
              &A::subrange},
    OptionRow{"--deviation", "FORM",
              "  --deviation FORM  thermocouple fit: linear (straight lines between the points)\n"
              "                    or 1, 2, 3 or 4, a polynomial of that degree (default 2),\n"
              "                    with ΔE(0 ℃) = 0\n",
              &A::deviation},
    OptionRow{"--output", "FILE",
              "  --output FILE     with --fit: also write the fitted sensor as a sensor file,\n"
              "                    for --sensor; nothing is written when the fit is refused\n",
              &A::output},
    OptionRow{"--width", "N",
              "  --width N         text: at most N columns a line (default 80, at least 60); ten\n"
              "                    columns one blank apart where two blanks do not fit, else two\n"
              "                    halves, columns 0 to 4 and 5 to 9\n",
              &A::width},
    OptionRow{
        "--page-length", "N",
        "  --page-length N   text: a new page every N lines (at least 12), with a form\n"
        "                    feed, the title, \"page x of y\" and the column heads (default 0:\n"
        "                    no pages)\n",
        &A::page_length},
    OptionRow{
        "--record", "FILE",
        "  --record FILE     a comparison record (docs/record-file.md): from a bath's or a\n"
        "                    furnace's readings of a standard (its sensor file) and of the\n"
        "                    sensor under test, the deviations, corrections, R0/R100 and Δt,\n"
        "                    the uncertainty budget and the verdict at each point, no TYPE;\n"
        "                    --format text, markdown, csv or json. Exit 3 if a point fails\n",
        &A::record},
    OptionRow{"--language", "L",
              "  --language L      zh or en for the title, the notes and the messages; by\n"
              "                    default Chinese where LC_ALL, LC_MESSAGES or LANG (the first\n"
              "                    one set) begins with \"zh\". Numbers are the same in both\n",
              &A::language},
    OptionRow{"--help", "", "  --help, -h        this help\n", &A::help, "-h"},
    OptionRow{"--version", "", "  --version         the program's version\n", &A::version},
};

// What a fit, from --fit or --fit-file, does not take: it prints its report only.
const std::vector<std::string_view> kNotWithAFit = {
    "--reverse",   "--standard", "--compare", "--reference-junction",
    "--tolerance", "--at",       "--places",  "--check",
    "--sheet",     "--points",   "--from",    "--to",
    "--step",      "--format",   "--width",   "--page-length",
    "--sensor"};

const std::array<LeaveOutRule, 10> kLeaveOut = {{
    {{"--at"},
     {"--from", "--to", "--step", "--format", "--width", "--page-length", "--check", "--sheet",
      "--points"},
     "--at prints one value",
     "--at 只输出一个值"},
    {{"--check"},
     {"--reverse", "--from", "--to", "--step", "--format", "--page-length", "--compare", "--sheet",
      "--points"},
     "--check gives a verdict on readings",
     "--check 只判定读数"},
    {{"--sheet"},
     {"--reverse", "--compare"},
     "--sheet prints a worksheet by temperature",
     "--sheet 只输出按温度的校准记录表"},
    {{"--sheet", "--points"},
     {"--from", "--to", "--step"},
     "--points names the points",
     "--points 已列出各点"},
    {{"--places"}, {"--compare"}, "--places gives the standard's value", "--places 只给出标准的值"},
    {{"--compare"},
     {"--standard"},
     "--compare sets the booklet against the standard by itself",
     "--compare 已将分度手册与标准对比"},
    {{"--fit"}, kNotWithAFit, "--fit prints a fit", "--fit 只输出拟合结果"},
    {{"--fit-file"}, kNotWithAFit, "--fit-file prints a fit", "--fit-file 只输出拟合结果"},
    {{"--sensor"},
     {"--standard", "--compare", "--reference-junction"},
     "--sensor gives the sensor's own values, against 0 ℃",
     "--sensor 给出该传感器自身函数的值（参考端 0 ℃）"},
    {{"--record"},
     {"--from", "--to", "--step", "--reverse", "--standard", "--compare", "--reference-junction",
      "--tolerance", "--at", "--places", "--check", "--sheet", "--points", "--width",
      "--page-length"},
     "--record takes everything from the record file",
     "--record 的一切都来自记录文件"},
}};

}  // namespace

std::span<const OptionRow> OptionRows() { return kRows; }

std::string KeyboardText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // U+FF01 .. U+FF5E are EF BC 81 .. EF BD 9E; the ones wanted here all lie in EF BC xx.
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (i + 2 < text.size() && byte(0) == 0xEF && byte(1) == 0xBC) {
            const unsigned char last = byte(2);
            // U+FF0B + , U+FF0C , , U+FF0D - , U+FF0E . , U+FF10 .. U+FF19 digits, U+FF1D =.
            if ((last >= 0x8B && last <= 0x8E) || (last >= 0x90 && last <= 0x99) || last == 0x9D) {
                out += static_cast<char>(last - 0x60);
                i += 2;
                continue;
            }
        }
        if (i + 2 < text.size() && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x82) {
            out += '.';  // U+3002 。
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kRows)
        if (row.name == name || (!row.alias.empty() && row.alias == name)) return &row;
    return nullptr;
}

bool Given(const Arguments& args, std::string_view name) {
    const OptionRow* row = FindOption(name);
    if (row == nullptr) return false;
    return std::visit(
        [&](auto member) {
            const auto& value = args.*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
                return value;
            } else if constexpr (std::is_same_v<std::decay_t<decltype(value)>,
                                                std::vector<std::string_view>>) {
                return !value.empty();
            } else {
                return value.has_value();
            }
        },
        row->member);
}

std::span<const LeaveOutRule> LeaveOutRules() { return kLeaveOut; }

std::string FirstLeftOut(const Arguments& args, bool chinese) {
    for (const LeaveOutRule& rule : LeaveOutRules()) {
        bool applies = true;
        for (std::string_view name : rule.when) applies = applies && Given(args, name);
        if (!applies) continue;
        for (std::string_view name : rule.leave_out)
            if (Given(args, name))
                return chinese ? std::string(rule.reason_zh) + "；请去掉 " + std::string(name)
                               : std::string(rule.reason_en) + "; leave out " + std::string(name);
    }
    return {};
}

}  // namespace fendu::table
