// Markdown: the grid under its title.
#include "table_test.h"

namespace fendu::table {
namespace {

TEST(ClassicLayout, ReverseInMarkdown) {
    EXPECT_EQ(Output({"K", "--reverse", "--step", "0.01", "--from", "-0.02", "--to", "0.01",
                      "--format", "markdown"}),
              "Type K thermocouple: temperature in ℃ by EMF in mV, reference junction 0 ℃\n"
              "\n"
              "|   mV | -0.00 | -0.01 | -0.02 | -0.03 | -0.04 | -0.05 | -0.06 | -0.07 | -0.08 | "
              "-0.09 |\n"
              "|-----:|------:|------:|------:|------:|------:|------:|------:|------:|------:|"
              "------:|\n"
              "| -0.0 |  0.02 | -0.24 | -0.51 |       |       |       |       |       |       |  "
              "     |\n"
              "\n"
              "|   mV |  0.00 |  0.01 |  0.02 |  0.03 |  0.04 |  0.05 |  0.06 |  0.07 |  0.08 |  "
              "0.09 |\n"
              "|-----:|------:|------:|------:|------:|------:|------:|------:|------:|------:|"
              "------:|\n"
              "|  0.0 |  0.02 |  3.75 |       |       |       |       |       |       |       |  "
              "     |\n");
}

// One entry a line, and on every line what the table is, so that two files cannot be confused.

}  // namespace
}  // namespace fendu::table
