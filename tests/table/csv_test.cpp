// CSV: one entry a line, each naming the table it comes from.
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

}  // namespace
}  // namespace fendu::table
