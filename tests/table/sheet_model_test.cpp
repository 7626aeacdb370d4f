// The worksheet as a value: its columns, its rows and its JSON for the page.
// With --standard the cells are the standards' values: Pt100 138.506 Ω and K 4.096 mV at 100 ℃
// (IEC 60751, IEC 60584-1); class A at 100 ℃ ±(0.15 + 0.002·100) ℃ = ±0.35 ℃.
#include "table_test.h"

namespace fendu::table {
namespace {

Invocation Sheet(std::vector<std::string_view> args) {
    const Invocation invocation = ParseCommandLine(args);
    EXPECT_EQ(invocation.action, Invocation::Action::kSheet) << invocation.error;
    return invocation;
}

TEST(SheetModel, ColumnsForTheHandAndTheClass) {
    const Invocation with =
        Sheet({"Pt100", "--sheet", "--points", "0,100", "--tolerance", "A", "--standard"});
    const SheetModel sheet = BuildSheet(with.table, with.points);
    std::vector<std::string> csv;
    for (const SheetColumn& column : sheet.columns) csv.push_back(column.csv);
    EXPECT_EQ(csv, (std::vector<std::string>{"point", "celsius", "nominal_ohm", "tolerance_celsius",
                                             "tolerance_ohm", "reading_ohm", "deviation_ohm"}));
    ASSERT_EQ(sheet.rows.size(), 2U);
    EXPECT_EQ(sheet.rows[1], (std::vector<std::string>{"2", "100.0", "138.506", "0.35", "0.133"}));
    EXPECT_EQ(sheet.identity, (std::vector<std::string>{"Pt100", sheet.identity[1], "", "A"}));

    const Invocation without =
        Sheet({"K", "--sheet", "--points", "100", "--language", "zh", "--standard"});
    const SheetModel bare = BuildSheet(without.table, without.points);
    ASSERT_EQ(bare.columns.size(), 5U);
    EXPECT_EQ(bare.columns[3].head, "读数");
    EXPECT_EQ(bare.columns[4].head, "偏差");
    EXPECT_EQ(bare.rows, (std::vector<std::vector<std::string>>{{"1", "100", "4.096"}}));
}

TEST(SheetModel, JsonHasTheColumnsTheirUnitsAndTheCells) {
    const Invocation k = Sheet({"K", "--sheet", "--points", "100", "--standard"});
    const std::string json = RenderSheetJson(BuildSheet(k.table, k.points));
    EXPECT_EQ(json.substr(0, 12), "{\"heading\":[");
    EXPECT_NE(json.find(",\"columns\":[\"No.\",\"t\",\"nominal\",\"reading\",\"deviation\"],"
                        "\"units\":[\"\",\"℃\",\"mV\",\"mV\",\"mV\"],"),
              std::string::npos)
        << json;
    EXPECT_EQ(json.substr(json.find(",\"rows\":")), ",\"rows\":[[\"1\",\"100\",\"4.096\"]]}\n");
}

// The worksheet's CSV names its columns and the table in ASCII whatever the language, so it
// carries no byte-order mark (CsvBytes marks only text beyond ASCII); the page's JSON is the
// model's.
TEST(SheetModel, CsvTheSameInBothLanguagesJsonThroughRender) {
    const Invocation zh = Sheet({"Pt100", "--sheet", "--points", "0", "--tolerance", "A",
                                 "--language", "zh", "--format", "csv"});
    const Invocation en_class =
        Sheet({"Pt100", "--sheet", "--points", "0", "--tolerance", "A", "--format", "csv"});
    EXPECT_EQ(RenderSheet(zh.table, zh.points, zh.format),
              RenderSheet(en_class.table, en_class.points, en_class.format));
    EXPECT_EQ(RenderSheet(zh.table, zh.points, zh.format).substr(0, 6), "point,");
    const Invocation en = Sheet({"Pt100", "--sheet", "--points", "0", "--format", "csv"});
    EXPECT_EQ(RenderSheet(en.table, en.points, en.format).substr(0, 6), "point,");
    EXPECT_EQ(RenderSheet(en.table, en.points, Format::kJson),
              RenderSheetJson(BuildSheet(en.table, en.points)));
}

}  // namespace
}  // namespace fendu::table
