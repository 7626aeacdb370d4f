// CSV: one entry a line, each naming the table it comes from.
#include "render.h"
#include "table_test.h"

namespace fendu::table {
namespace {

TEST(Csv, OneEntryALineWithTheTablesIdentity) {
    EXPECT_EQ(Output({"B", "--to", "51", "--format", "csv"}),
              "celsius,mV,type,direction,functions,reference_junction_celsius,class\n"
              "50,0.002,B,forward,booklet,0,\n"
              "51,0.002,B,forward,booklet,0,\n");
    EXPECT_EQ(Output({"Pt10", "--reverse", "--step", "0.01", "--to", "0.03", "--format", "csv"}),
              "ohm,celsius,type,direction,functions,reference_junction_celsius,class\n"
              "0.01,-241.880,Pt10,reverse,booklet,,\n"
              "0.02,-241.650,Pt10,reverse,booklet,,\n"
              "0.03,-241.430,Pt10,reverse,booklet,,\n");
    EXPECT_EQ(Lines(Output({"K", "--reference-junction", "23.5", "--tolerance", "1", "--from",
                            "100", "--to", "100", "--format", "csv"}))
                  .back(),
              "100,3.152,1.5,0.062,K,forward,booklet,23.5,1");
}

// Excel on a Chinese Windows reads a CSV in the system's code page unless it begins with a UTF-8
// byte-order mark: one goes before a CSV with Chinese text, none before an ASCII one.
TEST(Csv, ByteOrderMarkOnlyBeforeChineseText) {
    EXPECT_EQ(CsvBytes("t,名称\n1,热电偶\n"), "\xEF\xBB\xBFt,名称\n1,热电偶\n");
    EXPECT_EQ(CsvBytes("celsius,mV\n0,0.000\n"), "celsius,mV\n0,0.000\n");
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"K", "--to", "0", "--format", "csv", "--language", "zh"},
          {"K", "--sheet", "--points", "0", "--format", "csv", "--language", "zh"}}) {
        const Invocation invocation = Parse(args);
        const std::string csv =
            invocation.action == Invocation::Action::kSheet
                ? RenderSheet(invocation.table, invocation.points, invocation.format)
                : Render(invocation.table, invocation.format);
        EXPECT_TRUE(csv.starts_with("celsius,") || csv.starts_with("point,")) << csv.substr(0, 8);
    }
}

}  // namespace
}  // namespace fendu::table
