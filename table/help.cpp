// fendu-table's --help: the usage and what the program prints, then the option table's lines
// (options.cpp), then the examples and the exit status.
#include <string>

#include "command_line.h"
#include "options.h"

namespace fendu::table {

std::string HelpText() {
    std::string help =
        R"(Usage: fendu-table TYPE [--from T] [--to T] [--step S] [--reverse] [--standard]
                        [--compare] [--reference-junction T] [--tolerance CLASS]
                        [--format text|csv|markdown] [--width N] [--page-length N]
                        [--language zh|en]
       fendu-table TYPE --at X [--reverse] [--standard] [--compare]
                        [--reference-junction T] [--tolerance CLASS] [--places N]
       fendu-table TYPE --tolerance CLASS --check T=READING [--check T=READING ...]
                        [--standard] [--reference-junction T] [--places N]
       fendu-table TYPE --sheet (--points T,T,... | [--from T] [--to T] --step S)
                        [--tolerance CLASS] [--standard] [--reference-junction T]
                        [--format text|csv|markdown] [--page-length N]
       fendu-table --sensor FILE [the options of a TYPE but --standard, --compare
                        and --reference-junction] [--places N]
       fendu-table TYPE|SPRT --fit T=R,... [T=R ...] [--fit-file FILE]
                        [--rtp R --subrange S] [--deviation linear|N] [--output FILE]
       fendu-table --record FILE [--format text|markdown|csv|json] [--language zh|en]
       fendu-table --help | --version

Prints the graduation table of one sensor type to standard output. Every cell is the
text the fendu window shows for that entry, cut (not rounded) to the table's places;
with --standard, the standard's value rounded to nearest.

TYPE, in any case:
  S R B K N E J T
      thermocouples: EMF in mV, reference junction at 0 ℃ unless told
  Pt10 Pt100 Pt1000 Cu10 Cu50 Cu100 BA1 BA2 G53 Pt500 Pt800
      resistance thermometers: resistance in Ω
  SPRT
      with --fit only: a standard platinum resistance thermometer (ITS-90)

Options:
)";
    for (const OptionRow& row : OptionRows()) {
        if (!row.help_before.empty()) continue;
        for (const OptionRow& before : OptionRows())
            if (before.help_before == row.name) help += before.help;
        help += row.help;
    }
    return help + R"(  --                the end of the options: what follows is the type

Rows hold ten steps; below zero they count away from zero (row -10 holds -10 .. -19).
A blank cell is an entry beyond --from .. --to.

Examples:
  fendu-table K --reference-junction 25 --reverse --at 20
      a K reading of 20.000 mV with the junction at 25 ℃ (1.003 mV in the window):
      what the window shows for 21.003 mV
  fendu-table Pt100 --tolerance A --check 100=138.51
  fendu-table K --sheet --tolerance 2 --points 0,100,200,400,800
  fendu-table J --standard --reference-junction 25 --at 350
  fendu-table --sensor spr-1234.toml --reverse --at 25.54426
      the temperature an SPRT's certificate gives for 25.54426 Ω
  fendu-table Pt100 --fit -40=84.270652 0=100 100=138.5055 200=175.856 \
      --output pt.toml
      R0, A, B and C from four points, and the sensor file for --sensor
  fendu-table SPRT --rtp 25.544261 --subrange 3.3.2.1 --fit 231.928=48.3428 \
      419.527=65.6082 660.323=86.2177
      a7, b7 and c7 of an SPRT from the Sn, Zn and Al points

Exit status: 0 when the output is written (with --check: and every point is inside);
3 when a point of --check is outside its tolerance; 2 for a bad argument, with one
line on standard error and nothing on standard output; 1 when the output cannot be
written.
)";
}

}  // namespace fendu::table
