// The text layout: rows of ten steps, halves where ten columns do not fit, widths and pages.
#include "table_test.h"

namespace fendu::table {
namespace {

// --- The classic layout
// ---------------------------------------------------------------------------

// The column heads of a text table: the first line after the first blank one, split at blanks.
std::vector<std::string> FirstHeads(const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    const auto blank = std::find(lines.begin(), lines.end(), "");
    std::vector<std::string> heads;
    std::istringstream in(blank + 1 < lines.end() ? *(blank + 1) : "");
    for (std::string head; in >> head;)
        if (head != "mV") heads.push_back(head);
    return heads;
}

// Columns two blanks apart where they fit (90 columns), else one blank apart (80), all ten side
// by side.
TEST(ClassicLayout, NegativeRowsCountAwayFromZero) {
    EXPECT_EQ(Output({"K", "--from", "-12", "--to", "3"}),
              "Type K thermocouple: EMF in mV by temperature in ℃, reference junction 0 ℃\n"
              "\n"
              "        -0     -1     -2     -3     -4     -5     -6     -7     -8     -9\n"
              "-10 -0.392 -0.431 -0.470\n"
              " -0  0.000 -0.040 -0.079 -0.118 -0.158 -0.197 -0.236 -0.275 -0.314 -0.353\n"
              "\n"
              "         0      1      2      3      4      5      6      7      8      9\n"
              "  0  0.000  0.039  0.079  0.119\n");
    EXPECT_EQ(
        Output({"K", "--from", "-12", "--to", "3", "--width", "90"}),
        "Type K thermocouple: EMF in mV by temperature in ℃, reference junction 0 ℃\n"
        "\n"
        "         -0      -1      -2      -3      -4      -5      -6      -7      -8      -9\n"
        "-10  -0.392  -0.431  -0.470\n"
        " -0   0.000  -0.040  -0.079  -0.118  -0.158  -0.197  -0.236  -0.275  -0.314  -0.353\n"
        "\n"
        "          0       1       2       3       4       5       6       7       8       9\n"
        "  0   0.000   0.039   0.079   0.119\n");
}

TEST(ClassicLayout, RangeGivesBlankCells) {
    // B has values from 50 up (its table starts there); 52 .. 59 lie beyond --to.
    EXPECT_EQ(Output({"b", "--to", "51"}),
              "Type B thermocouple: EMF in mV by temperature in ℃, reference junction 0 ℃\n"
              "\n"
              "        0      1      2      3      4      5      6      7      8      9\n"
              "50  0.002  0.002\n");
}

// Ten columns of 74 terminal columns one blank apart do not fit 60: columns 0 .. 4, then 5 .. 9,
// section by section, each half under its own heads, from its first row with an entry to its
// last (no row of blanks only at either end, no half without an entry).
TEST(ClassicLayout, TwoHalvesWhereTenColumnsDoNotFit) {
    EXPECT_EQ(Output({"PT100", "--step", "0.1", "--from", "-1", "--to", "1", "--width", "60"}),
              "Pt100 resistance thermometer: resistance in Ω by\n"
              "  temperature in ℃\n"
              "\n"
              "       -0.0     -0.1     -0.2     -0.3     -0.4\n"
              "-1   99.609\n"
              "-0  100.000   99.961   99.922   99.883   99.844\n"
              "\n"
              "       -0.5     -0.6     -0.7     -0.8     -0.9\n"
              "-0   99.805   99.766   99.726   99.687   99.648\n"
              "\n"
              "        0.0      0.1      0.2      0.3      0.4\n"
              " 0  100.000  100.039  100.078  100.117  100.156\n"
              " 1  100.390\n"
              "\n"
              "        0.5      0.6      0.7      0.8      0.9\n"
              " 0  100.195  100.234  100.273  100.312  100.351\n");
    EXPECT_EQ(Output({"K", "--from", "0", "--to", "3", "--width", "60"}),
              "Type K thermocouple: EMF in mV by temperature in ℃,\n"
              "  reference junction 0 ℃\n"
              "\n"
              "       0      1      2      3      4\n"
              "0  0.000  0.039  0.079  0.119\n");
}

// A page of 12 lines: a form feed starts the next one, with the title, "page x of y" and the
// heads again; heads never end a page without a row under them.
TEST(ClassicLayout, PagesRepeatTitleAndHeads) {
    const std::string title =
        "Type K thermocouple: EMF in mV by temperature in ℃,\n"
        "  reference junction 0 ℃\n";
    EXPECT_EQ(Output({"K", "--from", "-12", "--to", "3", "--page-length", "12", "--width", "60"}),
              title +
                  "page 1 of 2\n"
                  "\n"
                  "         -0      -1      -2      -3      -4\n"
                  "-10  -0.392  -0.431  -0.470\n"
                  " -0   0.000  -0.040  -0.079  -0.118  -0.158\n"
                  "\n"
                  "         -5      -6      -7      -8      -9\n"
                  " -0  -0.197  -0.236  -0.275  -0.314  -0.353\n"
                  "\f" +
                  title +
                  "page 2 of 2\n"
                  "\n"
                  "          0       1       2       3       4\n"
                  "  0   0.000   0.039   0.079   0.119\n");
    EXPECT_EQ(Lines(Output({"K", "--page-length", "64", "--language", "zh"}))[1],
              "第 1 页，共 3 页");
    // The whole K table on pages of 64 lines: every page numbered, under ten column heads.
    const std::string k = Output({"K", "--page-length", "64"});
    std::vector<std::string> pages;
    for (std::size_t begin = 0, end = 0; end != std::string::npos; begin = end + 1) {
        end = k.find('\f', begin);
        pages.push_back(k.substr(begin, end == std::string::npos ? end : end - begin));
    }
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> lines = Lines(pages[p]);
        EXPECT_LE(lines.size(), 64u);
        EXPECT_EQ(lines[1], "page " + std::to_string(p + 1) + " of 3");
        EXPECT_EQ(FirstHeads(pages[p]).size(), 10u) << "page " << p + 1;
    }
}

// Every default table at every step, in both directions, at the default width and the narrowest:
// no line is wider, and no aligned line (below the heading) holds anything but ASCII.
TEST(ClassicLayout, NoLineWiderThanTheWidth) {
    for (const char* width : {"80", "60"}) {
        for (const std::string_view type :
             {"S", "R", "B", "K", "N", "E", "J", "T", "Pt10", "Pt100", "Pt1000", "Cu10", "Cu50",
              "Cu100", "BA1", "BA2", "G53", "Pt500", "Pt800"}) {
            const bool tc = type.size() == 1;
            const std::vector<std::vector<std::string_view>> tables = {
                {type, "--step", tc ? "1" : "0.1", "--width", width, "--page-length", "12"},
                {type, "--reverse", "--step", tc ? "0.001" : "0.01", "--width", width}};
            for (const auto& args : tables) {
                const bool paged =
                    std::find(args.begin(), args.end(), "--page-length") != args.end();
                const std::string text = Output(args);
                bool heading = true;
                std::size_t on_page = 0;
                for (std::string line : Lines(text)) {
                    if (line.starts_with('\f')) {
                        line.erase(0, 1);
                        heading = true;
                        on_page = 0;
                    }
                    if (paged) {
                        EXPECT_LE(++on_page, 12u) << args[0];
                    }
                    EXPECT_LE(DisplayWidth(line), std::stoul(width)) << args[0] << ": " << line;
                    if (heading) {
                        heading = !line.empty();
                        continue;
                    }
                    EXPECT_TRUE(std::all_of(line.begin(), line.end(),
                                            [](char c) { return c > 0 && c < 0x7f; }))
                        << args[0] << ": " << line;
                }
            }
        }
    }
}

// At 80 columns every thermocouple's table by temperature and those of the resistance
// thermometers with narrow cells have all ten columns side by side, at both steps and with a page
// length; the others come in halves, as the manual lists them.
TEST(ClassicLayout, TenColumnsAtEightyWherePromised) {
    for (const std::string_view type :
         {"S", "R", "B", "K", "N", "E", "J", "T", "Pt10", "Cu10", "Cu50", "G53"}) {
        const bool tc = type.size() == 1;
        for (const char* step : {"1", "0.1"}) {
            if (tc && std::string_view(step) == "0.1") continue;
            EXPECT_EQ(FirstHeads(Output({type, "--step", step, "--page-length", "64"})).size(), 10u)
                << type << " step " << step;
        }
    }
    for (const std::string_view type : {"Pt100", "Pt1000", "Cu100", "BA1", "BA2", "Pt500", "Pt800"})
        EXPECT_EQ(FirstHeads(Output({type})).size(), 5u) << type;
    for (const std::string_view type : {"K", "Pt10", "G53"})
        EXPECT_EQ(FirstHeads(Output({type, "--reverse"})).size(), 5u) << type;
}

}  // namespace
}  // namespace fendu::table
