#include "record_render.h"

#include "exact_decimal.h"
#include "render.h"

#include <algorithm>
#include <cmath>

namespace fendu::table {
namespace {

// Five significant digits in plain decimals (0.00005, 2.5587, -10.114), no trailing zeros.
std::string Significant(double value) {
    if (value == 0) return "0";
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    std::string text = ShownFixed(value, std::clamp(4 - magnitude, 0, 12));
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// The record's words in one language. The Chinese ones are those of the regulations' record
// forms (分度号, 出厂编号, 标准器, 检定员, 核验员, 修正值, 允差, 结论).
struct Words {
    std::string_view sensor, serial, maker, klass, standard, certificate, instruments, ambient,
        date, operator_name, checker, record_no, junction, reduction, readings, results, deviations,
        budget, conclusion, nominal, std_readings, sensor_readings, std_mean, actual, sensor_mean,
        reduced, nominal_value, deviation, deviation_c, correction, tolerance, expanded, verdict,
        pass, fail, source, distribution, value, divisor, sensitivity, contribution, freedom,
        combined, coverage, simple, guarded, wide, all_pass, some_fail, ice, normal, rectangular,
        typeA, infinite;
};

// clang-format off
constexpr Words kEnglish = {
    "Type", "Serial No.", "Maker", "Class", "Standard", "Standard's certificate", "Instruments",
    "Environment", "Date", "Operator", "Checker", "Certificate No.", "Reference junction",
    "Reduction", "Readings", "Results", "Deviations and corrections", "Uncertainty budget",
    "Conclusion", "Point ℃", "Standard", "Sensor", "Standard mean", "Actual ℃", "Sensor mean",
    "At the point", "Nominal", "Deviation", "Deviation ℃", "Correction ℃", "Tolerance ℃", "U ℃",
    "Verdict", "pass", "fail", "Source", "Distribution", "Value", "Divisor", "c ℃/unit", "u ℃",
    "ν", "Combined uc", "Coverage factor k",
    "Decision rule: simple acceptance (a point passes when |Δt| ≤ tolerance).",
    "Decision rule: guarded acceptance with the guard band w = U (a point passes when |Δt| ≤ "
    "tolerance - U).",
    "Warning: U exceeds a third of the tolerance",
    "Verdict: pass (every point within its tolerance).",
    "Verdict: fail (not every point within its tolerance).",
    "ice point", "normal", "rectangular", "Type A", "∞"};

constexpr Words kChinese = {
    "分度号", "出厂编号", "制造厂", "准确度等级", "标准器", "标准器证书号", "测量仪器",
    "环境条件", "检定日期", "检定员", "核验员", "证书编号", "参考端", "换算方法", "读数",
    "检定结果", "偏差与修正值", "测量不确定度", "结论", "检定点 ℃", "标准器", "被检",
    "标准器平均值", "实际温度 ℃", "被检平均值", "换算到检定点", "分度值", "偏差", "偏差 ℃",
    "修正值 ℃", "允差 ℃", "U ℃", "结论", "合格", "不合格", "不确定度来源", "分布", "量值",
    "除数", "灵敏系数 ℃/单位", "分量 u ℃", "自由度", "合成标准不确定度 uc", "包含因子 k",
    "判定规则：简单接受（|Δt| ≤ 允差为合格）。",
    "判定规则：带保护带的接受，保护带 w = U（|Δt| ≤ 允差 - U 为合格）。",
    "注意：U 大于允差的三分之一",
    "结论：合格（各检定点均在允差内）。",
    "结论：不合格（有检定点超出允差）。",
    "冰点", "正态", "均匀", "A 类", "∞"};
// clang-format on

// The regulation of the type and its record's title.
struct Regulation {
    std::string_view code, english, chinese;
};

Regulation RegulationOf(const Sensor& type) {
    if (!IsThermocouple(type))
        return {"JJG 229", "Verification record of industrial platinum resistance thermometers",
                "工业铂、铜热电阻检定记录"};
    const TcType tc = std::get<TcType>(type);
    if (tc == TcType::S || tc == TcType::R || tc == TcType::B)
        return {"JJG 141", "Verification record of working noble-metal thermocouples",
                "贵金属热电偶检定记录"};
    return {"JJG 351", "Verification record of working base-metal thermocouples",
            "廉金属热电偶检定记录"};
}

std::string_view SourceName(std::string_view id, bool zh) {
    struct Name {
        std::string_view id, english, chinese;
    };
    static constexpr Name kNames[] = {
        {"certificate", "standard's certificate", "标准器证书"},
        {"drift", "standard's drift", "标准器稳定性"},
        {"standard readout", "standard's readout", "标准器测量仪器"},
        {"sensor readout", "sensor's readout", "被检测量仪器"},
        {"standard repeatability", "standard's repeatability", "标准器重复性"},
        {"sensor repeatability", "sensor's repeatability", "被检重复性"},
        {"uniformity", "bath uniformity", "温场均匀性"},
        {"stability", "bath stability", "温场稳定性"},
        {"resolution", "sensor's resolution", "被检分辨力"},
        {"junction", "reference junction", "参考端"}};
    for (const Name& n : kNames)
        if (n.id == id) return zh ? n.chinese : n.english;
    return id;
}

RecordModel Build(const Record& record, const RecordStandard& standard, const RecordResult& result,
                  Language language) {
    const bool zh = language == Language::kChinese;
    const Words& w = zh ? kChinese : kEnglish;
    const Regulation regulation = RegulationOf(record.type);
    RecordModel d;
    d.conclusion_title = std::string(w.conclusion);
    d.title = std::string(zh ? regulation.chinese : regulation.english) + " (" +
              std::string(regulation.code) + ")";
    const std::string unit = IsThermocouple(record.type) ? "mV" : "Ω";
    // A resistance thermometer's bath is known to the millikelvin and better: a place more.
    const int fine = IsThermocouple(record.type) ? 3 : 4;
    const std::string sunit = standard.thermocouple ? "mV" : "Ω";
    const auto add = [&](std::string_view key, std::string value) {
        if (!value.empty()) d.head.emplace_back(std::string(key), std::move(value));
    };
    add(w.sensor, std::string(SensorName(record.type)));
    add(w.klass, record.tolerance_class);
    add(w.serial, record.serial);
    add(w.maker, record.maker);
    add(w.standard, record.standard_name.empty() ? standard.name : record.standard_name);
    add(w.certificate, standard.certificate);
    for (const Instrument& i : record.instruments)
        add(w.instruments, i.role + ": " + i.name + (i.accuracy.empty() ? "" : ", " + i.accuracy));
    add(w.ambient, record.ambient);
    add(w.date, record.date);
    add(w.operator_name, record.operator_name);
    add(w.checker, record.checker);
    add(w.record_no, record.certificate);
    if (IsThermocouple(record.type))
        add(w.junction, record.junction == Junction::kIcePoint
                            ? std::string(w.ice)
                            : ShownFixed(record.junction_celsius, 2) + " ℃");
    const std::string_view reductions[] = {
        zh ? "标准器的函数" : "the standard's function",
        zh ? "证书值在检定点的线性换算" : "linear, from the certificate's value at the point",
        zh ? "JJG 229 由 R*tp 和 W*(100) 的线性换算" : "JJG 229's, from R*tp and W*(100)"};
    add(w.reduction, std::string(reductions[static_cast<int>(record.reduction)]));

    TitledGrid readings{std::string(w.readings),
                        {std::string(w.nominal), "#", std::string(w.std_readings) + " " + sunit,
                         std::string(w.sensor_readings) + " " + unit},
                        {}};
    for (const RecordPoint& p : record.points) {
        const std::size_t n = std::max(p.standard.size(), p.sensor.size());
        for (std::size_t k = 0; k < n; ++k)
            readings.rows.push_back(
                {k == 0 ? ShownFixed(p.nominal, 1) : "", std::to_string(k + 1),
                 k < p.standard.size() ? ShownFixed(p.standard[k].value, p.standard[k].places) : "",
                 k < p.sensor.size() ? ShownFixed(p.sensor[k].value, p.sensor[k].places) : ""});
    }
    d.grids.push_back(std::move(readings));

    // The results in two tables that each fit an A4 page's width: the means and the reduction,
    // then the deviation, the correction, U and the verdict.
    TitledGrid results{
        std::string(w.results),
        {std::string(w.nominal), std::string(w.std_mean) + " " + sunit, std::string(w.actual),
         std::string(w.sensor_mean) + " " + unit, std::string(w.reduced) + " " + unit,
         std::string(w.nominal_value) + " " + unit},
        {}};
    TitledGrid deviations{
        std::string(w.deviations),
        {std::string(w.nominal), std::string(w.deviation) + " " + unit, std::string(w.deviation_c),
         std::string(w.correction), std::string(w.expanded), std::string(w.tolerance),
         std::string(w.verdict)},
        {}};
    for (const PointResult& p : result.points) {
        const int sp = std::min(p.standard_places + 1, 7);
        const int xp = std::min(p.sensor_places + 1, 7);
        results.rows.push_back({ShownFixed(p.nominal, 1), ShownFixed(p.standard_mean, sp),
                                ShownFixed(p.actual, fine), ShownFixed(p.sensor_mean, xp),
                                ShownFixed(p.reduced, xp), ShownFixed(p.nominal_signal, xp)});
        deviations.rows.push_back({ShownFixed(p.nominal, 1), ShownFixed(p.deviation_signal, xp),
                                   ShownFixed(p.deviation, 3), ShownFixed(p.correction, 3),
                                   ShownFixed(p.expanded, 3) + " (k=" + ShownFixed(p.k, 2) + ")",
                                   "±" + ShownFixed(p.tolerance, 3),
                                   std::string(p.pass ? w.pass : w.fail)});
    }
    d.grids.push_back(std::move(results));
    d.grids.push_back(std::move(deviations));

    for (const PointResult& p : result.points) {
        TitledGrid b{std::string(w.budget) + " " + ShownFixed(p.nominal, 1) + " ℃",
                     {std::string(w.source), std::string(w.distribution), std::string(w.value),
                      std::string(w.divisor), std::string(w.sensitivity),
                      std::string(w.contribution), std::string(w.freedom)},
                     {},
                     2};
        for (const Contribution& c : p.budget) {
            const std::string_view dist = c.distribution == Distribution::kNormal  ? w.normal
                                          : c.distribution == Distribution::kTypeA ? w.typeA
                                                                                   : w.rectangular;
            b.rows.push_back({std::string(SourceName(c.id, zh)), std::string(dist),
                              Significant(c.value) + " " + std::string(c.unit),
                              Significant(c.divisor), Significant(c.sensitivity),
                              ShownFixed(c.contribution, fine + 1),
                              c.freedom > 0 ? ShownFixed(c.freedom, 0) : std::string(w.infinite)});
        }
        b.rows.push_back({std::string(w.combined), "", "", "", "", ShownFixed(p.combined, fine + 1),
                          !record.inputs.welch      ? std::string()
                          : p.effective_freedom > 0 ? ShownFixed(p.effective_freedom, 0)
                                                    : std::string(w.infinite)});
        b.rows.push_back({std::string(w.coverage), "", "", "", "", ShownFixed(p.k, 2), ""});
        b.rows.push_back({"U", "", "", "", "", ShownFixed(p.expanded, 3), ""});
        d.grids.push_back(std::move(b));
    }

    // R0 and R100 of a platinum thermometer, reduced to the exact points, with their Δt.
    if (!IsThermocouple(record.type))
        for (const PointResult& p : result.points)
            if (p.nominal == 0.0 || p.nominal == 100.0)
                d.conclusion.push_back((p.nominal == 0.0 ? "R0 = " : "R100 = ") +
                                       ShownFixed(p.reduced, std::min(p.sensor_places + 1, 7)) +
                                       " Ω, Δt = " + ShownFixed(p.deviation, 3) + " ℃");
    d.conclusion.emplace_back(record.rule == DecisionRule::kGuarded ? w.guarded : w.simple);
    for (const PointResult& p : result.points)
        if (p.wide)
            d.conclusion.push_back(
                std::string(w.wide) + (zh ? "（" : " (") + ShownFixed(p.nominal, 1) +
                " ℃: U = " + ShownFixed(p.expanded, 3) + " ℃, " + (zh ? "允差 " : "tolerance ") +
                ShownFixed(p.tolerance, 3) + " ℃" + (zh ? "）" : ")"));
    d.conclusion.emplace_back(result.pass ? w.all_pass : w.some_fail);
    for (const PointResult& p : result.points)
        d.figures.push_back({ShownFixed(p.nominal, 4), ShownFixed(p.actual, 4),
                             ShownFixed(p.deviation, 4), ShownFixed(p.correction, 4),
                             ShownFixed(p.expanded, 4), ShownFixed(p.k, 3),
                             ShownFixed(p.tolerance, 4), p.pass});
    d.pass = result.pass;
    return d;
}

}  // namespace

std::string RenderRecord(const Record& record, const RecordStandard& standard,
                         const RecordResult& result, Language language, RecordFormat format) {
    const RecordModel d = Build(record, standard, result, language);
    switch (format) {
        case RecordFormat::kText:
            return RenderRecordText(d, kRecordPageLines, language);
        case RecordFormat::kMarkdown:
            return RenderRecordMarkdown(d);
        case RecordFormat::kCsv:
            return RenderRecordCsv(d);
        case RecordFormat::kJson:
            return RenderRecordJson(d);
    }
    return {};
}

}  // namespace fendu::table
