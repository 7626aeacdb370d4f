#include "worksheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <variant>

#include "pages.h"
#include "render.h"
#include "sensor_values.h"

namespace fendu::table {
namespace {

// The sensor's own signal at the point in thousandths, as --check compares readings to 0.001.
std::optional<std::int64_t> OwnThousandths(const Table& table, std::int64_t point) {
    Table at_three = table;
    at_three.places = 3;
    const std::optional<FixedPoint> value = OwnCellValue(at_three, point);
    return value ? std::optional<std::int64_t>(value->units) : std::nullopt;
}

std::string Signed(std::int64_t n, int decimals) {
    return (n > 0 ? "+" : "") + EntryText(n, decimals);
}

// The point's temperature exactly, and as the double nearest it.
FixedPoint Celsius(const Table& table, std::int64_t point) { return {point, table.decimals}; }

double CelsiusDouble(const Table& table, std::int64_t point) {
    return static_cast<double>(point) / static_cast<double>(PowerOfTen(table.decimals));
}

std::string SignalUnit(const Table& table) {
    return std::string(EntryUnit(table.sensor, Direction::kReverse));
}

std::string Degrees(const Table& table, std::int64_t point) {
    return EntryText(point, table.decimals) + " " + std::string(kCelsius);
}

// A reading less the nominal, exactly, at the places of the finer of the two.
FixedPoint Deviation(const Nominal& nominal, const FixedPoint& reading) {
    const int places = std::max(nominal.places, reading.places);
    return {reading.units * PowerOfTen(places - reading.places) -
                nominal.signal * PowerOfTen(places - nominal.places),
            places};
}

bool Inside(const Nominal& nominal, const FixedPoint& deviation) {
    return std::llabs(deviation.units) <=
           nominal.tolerance_signal * PowerOfTen(deviation.places - nominal.places);
}

// The deviation in degrees through the slope of the functions (or of the sensor's own function)
// at the point, at `places`.
std::int64_t DeviationDegrees(const Table& table, std::int64_t point, const FixedPoint& deviation,
                              int places) {
    const double t = CelsiusDouble(table, point);
    const double slope = table.own ? OwnSlope(table, t) : Slope(table.sensor, table.functions, t);
    const double degrees = static_cast<double>(deviation.units) /
                           static_cast<double>(PowerOfTen(deviation.places)) / slope;
    return std::llround(degrees * static_cast<double>(PowerOfTen(places)));
}

std::string CheckLine(const Table& table, const Nominal& nominal, const CheckPoint& check,
                      bool inside) {
    const bool zh = table.language == Language::kChinese;
    const std::string unit = " " + SignalUnit(table);
    const FixedPoint deviation = Deviation(nominal, check.reading);
    const int degree_places = nominal.places - 1;
    const std::string in_degrees =
        Signed(DeviationDegrees(table, check.point, deviation, degree_places), degree_places) +
        " " + std::string(kCelsius);
    const std::string tolerance =
        "±" + ToleranceTextE8(nominal.tolerance_e8) + " " + std::string(kCelsius);
    const std::string tolerance_signal =
        "±" + EntryText(nominal.tolerance_signal, nominal.places) + unit;
    const std::string nominal_text = EntryText(nominal.signal, nominal.places) + unit;
    const std::string reading = Text(check.reading) + unit;
    const std::string deviation_text = Signed(deviation.units, deviation.places) + unit;
    if (zh)
        return Degrees(table, check.point) + "：标称值 " + nominal_text + "，读数 " + reading +
               "，偏差 " + deviation_text + "（" + in_degrees + "），允差 " + tolerance + "（" +
               tolerance_signal + "）：" + (inside ? "在允差内" : "超出允差");
    return Degrees(table, check.point) + ": nominal " + nominal_text + ", reading " + reading +
           ", deviation " + deviation_text + " (" + in_degrees + "), tolerance " + tolerance +
           " (" + tolerance_signal + "): " + (inside ? "inside" : "outside");
}

// --- The worksheet
// --------------------------------------------------------------------------------

// A column of the worksheet: its head in both languages, its width, and whether it is left empty
// for the hand.
struct Column {
    std::string_view en;
    std::string_view zh;
    std::size_t width;
};

struct SheetRow {
    std::vector<std::string> cells;
};

std::vector<Column> SheetColumns(const Table& table, bool with_class) {
    const bool tc = IsThermocouple(table.sensor);
    std::vector<Column> columns = {{"No.", "序号", 4}, {"t", "温度", 7}, {"nominal", "标称值", 9}};
    if (with_class) {
        columns.push_back({"tol. t", "允差 t", 7});
        columns.push_back(tc ? Column{"tol. E", "允差 E", 7} : Column{"tol. R", "允差 R", 7});
    }
    columns.push_back({"reading", "读数", 12});
    columns.push_back({"deviation", "偏差", 12});
    return columns;
}

// The sheet's lines above the table.
std::vector<std::string> SheetHead(const Table& table,
                                   const std::optional<ToleranceClass>& tc_class) {
    const bool zh = table.language == Language::kChinese;
    const bool tc = IsThermocouple(table.sensor);
    const std::string name(SensorName(table.sensor));
    std::vector<std::string> head;
    head.push_back(
        zh ? (tc ? "校准记录表：" + name + " 型热电偶" : "校准记录表：" + name + " 热电阻")
           : (tc ? "Calibration worksheet: type " + name + " thermocouple"
                 : "Calibration worksheet: " + name + " resistance thermometer"));
    const bool booklet = !table.compare && table.functions == Functions::kBooklet;
    const std::string functions =
        FunctionsText(table, table.language) +
        (booklet ? (zh ? "（与窗口所示一致）" : " (as the window shows them)") : "");
    head.push_back(zh ? "函数：" + functions : "Functions: " + functions);
    if (tc) {
        const std::optional<std::int64_t> emf =
            table.fine_junction
                ? StandardValueAt(table.sensor, Direction::kForward, table.fine_junction->units,
                                  table.fine_junction->places, FixedPoint{0, 0})
                : ReferenceEmf(std::get<TcType>(table.sensor), table.functions,
                               table.reference_junction);
        const std::string junction = PlainText(JunctionOf(table)) + " " + std::string(kCelsius) +
                                     ", E(T) = " + EntryText(emf.value_or(0), 3) + " mV";
        head.push_back(zh ? "参考端：" + junction : "Reference junction: " + junction);
    }
    if (tc_class) head.push_back(ToleranceLine(*tc_class, table.language));
    head.push_back(
        zh ? (tc ? "温度单位 ℃，热电势单位 mV" : "温度单位 ℃，电阻单位 Ω")
           : (tc ? "Temperatures in ℃, EMF in mV" : "Temperatures in ℃, resistance in Ω"));
    head.push_back("");
    const std::string blank(22, '_');
    head.push_back(zh ? "传感器编号：" + blank + "  日期：" + blank
                      : "Sensor number: " + blank + "  Date: " + blank);
    head.push_back(zh ? "操作员：" + blank + "  标准器：" + blank
                      : "Operator: " + blank + "  Reference instrument: " + blank);
    return head;
}

}  // namespace

std::optional<Nominal> NominalAt(const Table& table, const ToleranceClass& tolerance,
                                 std::int64_t point) {
    const FixedPoint celsius = Celsius(table, point);
    const int places = !table.own && table.functions == Functions::kStandard && table.places > 3
                           ? table.places
                           : 3;
    std::optional<std::int64_t> signal;
    if (table.own) {
        signal = OwnThousandths(table, point);
    } else if (places == 3 && !table.fine_junction) {
        signal = Value(table.sensor, table.functions, Direction::kForward, point, table.decimals,
                       table.reference_junction);
    } else if (const std::optional<FixedPoint> exact = ExactStandardValue(
                   table.sensor, Direction::kForward, celsius, JunctionOf(table), places)) {
        signal = exact->units;
    }
    const std::optional<std::int64_t> e8 = ToleranceAtE8(tolerance, celsius);
    if (!signal || !e8) return std::nullopt;
    return Nominal{*signal, *e8,
                   ToleranceInSignalUnits(table.sensor, table.functions, celsius, *e8, places),
                   places};
}

Verdict RenderCheck(const Table& table, const std::vector<CheckPoint>& points) {
    const bool zh = table.language == Language::kChinese;
    const auto width = static_cast<std::size_t>(table.width);
    const std::optional<ToleranceClass> tolerance =
        FindToleranceClass(table.sensor, table.tolerance);
    Verdict verdict;
    for (const std::string& line : WrapLines(Heading(table), width)) verdict.text += line + "\n";
    verdict.text += '\n';
    std::size_t outside = 0;
    for (const CheckPoint& check : points) {
        const Nominal nominal =
            tolerance ? NominalAt(table, *tolerance, check.point).value_or(Nominal{}) : Nominal{};
        const bool inside = Inside(nominal, Deviation(nominal, check.reading));
        if (!inside) ++outside;
        for (const std::string& part : Wrap(CheckLine(table, nominal, check, inside), width))
            verdict.text += part + "\n";
    }
    verdict.all_inside = outside == 0;
    const std::string all = std::to_string(points.size());
    verdict.text += '\n';
    if (outside == 0) {
        verdict.text +=
            zh ? "全部 " + all + " 点在允差内\n"
               : (points.size() == 1 ? "the point is inside\n" : "all " + all + " points inside\n");
    } else {
        const std::string out = std::to_string(outside);
        verdict.text +=
            zh ? all + " 点中 " + out + " 点超出允差\n"
               : out + " of " + all + (points.size() == 1 ? " point" : " points") + " outside\n";
    }
    return verdict;
}

SheetModel BuildSheet(const Table& table, const std::vector<std::int64_t>& points) {
    const bool zh = table.language == Language::kChinese;
    const std::optional<ToleranceClass> tolerance =
        table.tolerance.empty() ? std::nullopt : FindToleranceClass(table.sensor, table.tolerance);
    const std::string signal = IsThermocouple(table.sensor) ? "mV" : "ohm";
    std::vector<std::string> csv = {"point", "celsius", "nominal_" + signal};
    if (tolerance) {
        csv.push_back("tolerance_celsius");
        csv.push_back("tolerance_" + signal);
    }
    csv.push_back("reading_" + signal);
    csv.push_back("deviation_" + signal);
    SheetModel sheet;
    const std::vector<Column> columns = SheetColumns(table, tolerance.has_value());
    for (std::size_t k = 0; k < columns.size(); ++k)
        sheet.columns.push_back(
            {std::string(zh ? columns[k].zh : columns[k].en), columns[k].width, csv[k],
             k == 0                                        ? std::string()
             : csv[k].find("celsius") != std::string::npos ? std::string(kCelsius)
                                                           : SignalUnit(table)});
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::int64_t point = points[i];
        std::vector<std::string> row = {
            std::to_string(i + 1), EntryText(point, table.decimals),
            table.fine_junction || table.own
                ? Cell(table, point)
                : ValueText(table.sensor, table.functions, Direction::kForward, point,
                            table.decimals, table.reference_junction)};
        if (tolerance) {
            const std::optional<Nominal> nominal = NominalAt(table, *tolerance, point);
            row.push_back(nominal ? ToleranceTextE8(nominal->tolerance_e8) : std::string());
            row.push_back(nominal ? EntryText(nominal->tolerance_signal, 3) : std::string());
        }
        sheet.rows.push_back(std::move(row));
    }
    sheet.identity = {std::string(SensorName(table.sensor)),
                      FunctionsText(table, Language::kEnglish),
                      IsThermocouple(table.sensor) ? PlainText(JunctionOf(table)) : std::string(),
                      table.tolerance};
    sheet.head = SheetHead(table, tolerance);
    return sheet;
}

std::string RenderSheet(const Table& table, const std::vector<std::int64_t>& points,
                        Format format) {
    const SheetModel sheet = BuildSheet(table, points);
    switch (format) {
        case Format::kJson:
            return RenderSheetJson(sheet);
        case Format::kCsv:
            return RenderSheetCsv(sheet);
        case Format::kMarkdown:
            return RenderSheetMarkdown(sheet);
        case Format::kText:
            break;
    }
    return RenderSheetText(sheet, static_cast<std::size_t>(table.width),
                           table.page_length == 0 ? kA4Lines : table.page_length, table.language);
}

}  // namespace fendu::table
