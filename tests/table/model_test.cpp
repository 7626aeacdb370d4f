// The model of a table: its sections, rows and cells as exact numbers, before any face.
#include "model.h"

#include "table_test.h"

namespace fendu::table {
namespace {

TableModel ModelOf(const std::vector<std::string_view>& arguments) {
    const Invocation invocation = Parse(arguments);
    EXPECT_EQ(invocation.action, Invocation::Action::kTable) << invocation.error;
    return BuildModel(invocation.table);
}

TEST(Model, SectionsCountAwayFromZeroWithExactCells) {
    const TableModel model = ModelOf({"K", "--from", "-12", "--to", "3"});
    ASSERT_EQ(model.sections.size(), 2U);
    const GridSection& below = model.sections[0];
    EXPECT_EQ(below.columns.front(), "-0");
    EXPECT_EQ(below.columns.back(), "-9");
    ASSERT_EQ(below.rows.size(), 2U);
    EXPECT_EQ(below.rows[0].label, "-10");
    EXPECT_EQ(below.rows[1].label, "-0");
    // -12 is in the row -10 under column -2; -13 lies beyond --from.
    EXPECT_EQ(ValueIn(model, below.rows[0].cells[2])->value, (FixedPoint{-470, 3}));
    EXPECT_TRUE(below.rows[0].cells[2].in_span());
    EXPECT_FALSE(below.rows[0].cells[3].in_span());
    EXPECT_FALSE(ValueIn(model, below.rows[0].cells[3]));
    const GridSection& above = model.sections[1];
    ASSERT_EQ(above.rows.size(), 1U);
    EXPECT_EQ(ValueIn(model, above.rows[0].cells[0])->value, (FixedPoint{0, 3}));
    EXPECT_EQ(ValueIn(model, above.rows[0].cells[3])->value, (FixedPoint{119, 3}));
    EXPECT_FALSE(above.rows[0].cells[4].in_span());
    EXPECT_EQ(GridRowCount(model), 3U);
    EXPECT_EQ(model.values.size(), 16U);
    EXPECT_EQ(EntryAt(model, 0), (FixedPoint{-12, 0}));
    EXPECT_EQ(EntryAt(model, 15), (FixedPoint{3, 0}));
    EXPECT_EQ(model.entry_unit, "℃");
    EXPECT_EQ(model.value_unit, "mV");
}

TEST(Model, CellsKeepThePlacesTheyArePrintedAt) {
    // The booklet's reverse box of a resistance thermometer writes three places; the standard's
    // two; a comparison's differences carry their sign.
    const TableModel booklet =
        ModelOf({"Pt100", "--reverse", "--from", "138.5", "--to", "138.5", "--step", "0.1"});
    EXPECT_EQ(NumberText(booklet.values.front()), "99.970");
    const TableModel standard = ModelOf(
        {"Pt100", "--standard", "--reverse", "--from", "138.5", "--to", "138.5", "--step", "0.1"});
    EXPECT_EQ(standard.values.front()->value, (FixedPoint{9999, 2}));
    const TableModel compare = ModelOf({"K", "--compare", "--from", "1000", "--to", "1000"});
    ASSERT_TRUE(compare.values.front());
    EXPECT_TRUE(compare.values.front()->signed_text);
    ASSERT_EQ(compare.notes.size(), 1U);
    EXPECT_TRUE(compare.notes[0].starts_with("worst difference: ")) << compare.notes[0];
}

TEST(Model, ToleranceInDegreesAndInTheUnitWithinTheClass) {
    const TableModel model =
        ModelOf({"Pt100", "--tolerance", "A", "--from", "-101", "--to", "-99"});
    ASSERT_TRUE(model.has_tolerance);
    ASSERT_EQ(model.tolerances.size(), 3U);
    EXPECT_FALSE(model.tolerances[0].celsius);  // class A starts at -100
    EXPECT_EQ(model.tolerances[1].celsius, (FixedPoint{35, 2}));
    EXPECT_EQ(model.tolerances[1].signal->places, 3);
    EXPECT_EQ(model.heading.size(), 2U);
}

TEST(NumberText, SignOnlyWhereAsked) {
    EXPECT_EQ(NumberText(Number{{48, 3}, true}), "+0.048");
    EXPECT_EQ(NumberText(Number{{0, 3}, true}), "0.000");
    EXPECT_EQ(NumberText(Number{{-16, 3}, true}), "-0.016");
    EXPECT_EQ(NumberText(Number{{48, 3}, false}), "0.048");
    EXPECT_EQ(NumberText(std::optional<Number>()), "");
}

}  // namespace
}  // namespace fendu::table
