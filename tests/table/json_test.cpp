// JSON: the model for a page, by row range.
#include "model.h"
#include "render.h"
#include "table_test.h"
#include "worksheet.h"

namespace fendu::table {
namespace {

std::string Json(const std::vector<std::string_view>& arguments, std::size_t first,
                 std::size_t count) {
    const Invocation invocation = Parse(arguments);
    EXPECT_EQ(invocation.action, Invocation::Action::kTable) << invocation.error;
    return RenderJson(BuildModel(invocation.table), first, count);
}

TEST(Json, TheWholeShapeOfASmallTable) {
    EXPECT_EQ(
        Json({"K", "--from", "-1", "--to", "10"}, 0, 100),
        R"({"heading":["Type K thermocouple: EMF in mV by temperature in ℃, reference junction 0 ℃"],)"
        R"("entry_unit":"℃","value_unit":"mV",)"
        R"("sections":[{"columns":["-0","-1","-2","-3","-4","-5","-6","-7","-8","-9"],"rows":1},)"
        R"({"columns":["0","1","2","3","4","5","6","7","8","9"],"rows":2}],)"
        R"("row_count":3,"first_row":0,"rows":[)"
        R"({"section":0,"label":"-0","cells":["0.000","-0.040",null,null,null,null,null,null,null,null]},)"
        R"({"section":1,"label":"0","cells":["0.000","0.039","0.079","0.119","0.158","0.198","0.238","0.278","0.318","0.358"]},)"
        R"({"section":1,"label":"10","cells":["0.398",null,null,null,null,null,null,null,null,null]}],)"
        R"("notes":[]})"
        "\n");
}

TEST(Json, RowRangesAcrossSectionsAndPastTheEnd) {
    const std::vector<std::string_view> k = {"K", "--from", "-25", "--to", "25"};
    const std::string middle = Json(k, 2, 2);
    EXPECT_NE(middle.find(R"("row_count":6,"first_row":2,"rows":[{"section":0,"label":"-0")"),
              std::string::npos)
        << middle;
    EXPECT_NE(middle.find(R"({"section":1,"label":"0","cells")"), std::string::npos) << middle;
    EXPECT_EQ(middle.find(R"("label":"10")"), std::string::npos) << middle;
    const std::string past = Json(k, 9, 5);
    EXPECT_NE(past.find(R"("row_count":6,"first_row":6,"rows":[])"), std::string::npos) << past;
}

TEST(Json, ClassEntriesAndChineseHeading) {
    const Invocation invocation =
        ParseCommandLine(std::vector<std::string_view>{"Pt100", "--tolerance", "A", "--from",
                                                       "-101", "--to", "-100"},
                         Language::kChinese);
    const std::string json = RenderJson(BuildModel(invocation.table), 0, 0);
    EXPECT_NE(json.find(R"("heading":["Pt100 热电阻分度表)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("entries":[{"entry":"-101","value":"59.857","tolerance_celsius":null,)"
                        R"("tolerance_signal":null},{"entry":"-100","value":"60.263",)"
                        R"("tolerance_celsius":"0.35","tolerance_signal":"0.141"})"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("rows":[])"), std::string::npos) << json;
}

// A model whose values wait (the page's module) gives the rows asked for exactly as a whole one,
// across the two sections and at each end; the rows beyond them are never worked out.
TEST(Json, RowsWorkedOutAloneAsInTheWholeModel) {
    const Invocation invocation = Parse({"Pt100", "--step", "0.1", "--from", "-2", "--to", "3"});
    ASSERT_EQ(invocation.action, Invocation::Action::kTable) << invocation.error;
    const TableModel whole = BuildModel(invocation.table);
    ASSERT_EQ(GridRowCount(whole), 7U);
    for (const auto& [first, count] :
         {std::pair<std::size_t, std::size_t>{0, 3}, {2, 2}, {5, 10}}) {
        TableModel later = BuildModel(invocation.table, Values::kLater);
        FillRowValues(later, invocation.table, first, count);
        EXPECT_EQ(RenderJson(later, first, count), RenderJson(whole, first, count))
            << first << " " << count;
    }
    TableModel later = BuildModel(invocation.table, Values::kLater);
    FillRowValues(later, invocation.table, 1, 1);
    // Row 1 ("-1") alone: its ten entries -1.0 .. -1.9 and no other.
    EXPECT_EQ(later.values_from, 1U);
    EXPECT_EQ(later.values.size(), 10U);
    EXPECT_FALSE(ValueIn(later, later.sections[1].rows[0].cells[0]).has_value());
}

TEST(Json, AWorksheetsHeadingColumnsWithUnitsAndRows) {
    const Invocation invocation = Parse({"K", "--tolerance", "2", "--sheet", "--points", "0,100"});
    ASSERT_EQ(invocation.action, Invocation::Action::kSheet) << invocation.error;
    const std::string json = RenderSheet(invocation.table, invocation.points, Format::kJson);
    EXPECT_EQ(json.substr(0, json.find(',')),
              R"({"heading":["Calibration worksheet: type K thermocouple")");
    const std::string heading = json.substr(0, json.find(R"(],"columns")"));
    EXPECT_EQ(heading.find(R"("")"), std::string::npos) << "no blank line in the heading: " << json;
    EXPECT_NE(
        json.find(R"("columns":["No.","t","nominal","tol. t","tol. E","reading","deviation"],)"
                  R"("units":["","℃","mV","℃","mV","mV","mV"],)"
                  R"("rows":[["1","0","0.000","2.5","0.098"],["2","100","4.095","2.5","0.103"]]})"),
        std::string::npos)
        << json;
}

}  // namespace
}  // namespace fendu::table
