#include "fit_report.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "exact_decimal.h"
#include "sensor_file.h"

namespace fendu::table {
namespace {

// Columns a text takes: two for each CJK character, one for any other (℃ and Ω among them).
std::size_t Columns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        columns += c >= 0xE4 && c <= 0xE9 ? 2 : 1;  // U+4E00 .. U+9FFF lead with E4 .. E9
    }
    return columns;
}

// A line of heads or numbers, each right-aligned over its column, two blanks apart.
std::string Row(std::span<const std::string> cells, std::span<const std::size_t> widths) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t columns = Columns(cells[i]);
        line += (i ? "  " : "") + std::string(columns < widths[i] ? widths[i] - columns : 0, ' ') +
                cells[i];
    }
    return line + "\n";
}

std::string Method(bool exact, std::size_t points, Language language) {
    const std::string n = std::to_string(points);
    if (language == Language::kChinese) return n + " 个点，" + (exact ? "精确解" : "最小二乘");
    return n + (points == 1 ? " point, " : " points, ") + (exact ? "exact" : "least squares");
}

// The residual lines: t, the reading, the fitted value, the residual in the unit and in ℃.
std::string Residuals(std::span<const Residual> residuals, int signal_places, std::string_view unit,
                      Language language) {
    const bool zh = language == Language::kChinese;
    const std::string u(unit);
    const std::array<std::string_view, 5> heads = {
        zh ? "t/℃" : "t/℃", zh ? "读数/" : "reading/", zh ? "拟合值/" : "fitted/",
        zh ? "残差/" : "residual/", zh ? "残差/℃" : "residual/℃"};
    const std::array<std::string, 5> named = {std::string(heads[0]), std::string(heads[1]) + u,
                                              std::string(heads[2]) + u, std::string(heads[3]) + u,
                                              std::string(heads[4])};
    const std::array<std::size_t, 5> widths = {10, 12, 12, 12, 11};
    std::string out = Row(named, widths);
    for (const Residual& r : residuals) {
        const std::array<std::string, 5> cells = {
            ShownFixed(r.celsius, 4), ShownFixed(r.signal, signal_places),
            ShownFixed(r.fitted, signal_places), ShownFixed(r.in_unit, signal_places),
            ShownFixed(r.in_celsius, 5)};
        out += Row(cells, widths);
    }
    return out;
}

std::string Line(std::string_view name, double value) {
    return std::string(name) + " = " + CoefficientText(value) + "\n";
}

}  // namespace

std::string CoefficientText(double value) { return ExactScientific(value, 9); }

std::string CvdFitReport(const Fitted<CvdFit>& fitted, Language language) {
    if (const auto* e = std::get_if<FitError>(&fitted))
        return FitErrorText(*e, "CVD", language) + "\n";
    const CvdFit& fit = std::get<CvdFit>(fitted);
    const bool zh = language == Language::kChinese;
    std::string out = zh ? "卡伦德-范杜森方程拟合（IEC 60751:2008），"
                         : "Callendar-Van Dusen fit (IEC 60751:2008), ";
    out += Method(fit.exact, fit.residuals.size(), language) + "\n";
    if (!fit.with_c) out += zh ? "C = 0：没有低于 0 ℃ 的点\n" : "C = 0: no point below 0 ℃\n";
    out += "\nR0 = " + ShownFixed(fit.cvd.r0, 7) + " Ω\n";
    out += Line("A", fit.cvd.a) + Line("B", fit.cvd.b) + Line("C", fit.cvd.c);
    const AlphaDeltaBeta adb = ToAlphaDeltaBeta(fit.cvd);
    out += Line("alpha", adb.alpha) + Line("delta", adb.delta) + Line("beta", adb.beta) + "\n";
    return out + Residuals(fit.residuals, 6, "Ω", language);
}

std::string SprtFitReport(const Fitted<SprtFit>& fitted, Language language) {
    if (const auto* e = std::get_if<FitError>(&fitted))
        return FitErrorText(*e, "SPRT", language) + "\n";
    const SprtFit& fit = std::get<SprtFit>(fitted);
    const its90::SubrangeInfo& info = its90::SubrangeData(fit.sprt.deviation.subrange);
    const bool zh = language == Language::kChinese;
    std::string out = Filled(zh ? "标准铂电阻温度计，ITS-90 {} 分区的偏差函数，{}\n"
                                  "由 W = R/R(0.01 ℃) 求得；温度范围 {} .. {} ℃\n\n"
                                  "R(0.01 ℃) = {} Ω\n"
                                : "SPRT, deviation function of ITS-90 subrange {}, {}\n"
                                  "from W = R/R(0.01 ℃); range {} .. {} ℃\n\n"
                                  "R(0.01 ℃) = {} Ω\n",
                             {info.name, Method(fit.exact, fit.residuals.size(), language),
                              ExactDecimal(info.lowest, false), ExactDecimal(info.highest, false),
                              ExactDecimal(fit.sprt.rtp, false)});
    for (int i = 0; i < info.count; ++i)
        out += Line(info.names[static_cast<std::size_t>(i)],
                    fit.sprt.deviation.c[static_cast<std::size_t>(i)]);
    return out + "\n" + Residuals(fit.residuals, 6, "Ω", language);
}

std::string TcFitReport(const Fitted<TcFit>& fitted, Language language) {
    if (const auto* e = std::get_if<FitError>(&fitted))
        return FitErrorText(*e, "thermocouple", language) + "\n";
    const TcFit& fit = std::get<TcFit>(fitted);
    const TcDeviation& v = fit.thermocouple.deviation;
    const bool zh = language == Language::kChinese;
    const bool linear = v.form == DeviationForm::kLinear;
    std::string out = Filled(
        linear ? (zh ? "{} 型热电偶，对 IEC 60584-1:2013 参考函数的偏差，各点之间线性插值\n"
                     : "Type {} thermocouple, deviation from IEC 60584-1:2013, linear between the "
                       "points\n")
               : (zh ? "{} 型热电偶，对 IEC 60584-1:2013 参考函数的偏差，{} 次多项式，{}\n"
                     : "Type {} thermocouple, deviation from IEC 60584-1:2013, polynomial of "
                       "degree {}, {}\n"),
        {SensorName(fit.thermocouple.type), linear ? "" : std::to_string(v.degree),
         linear ? "" : Method(fit.exact, fit.residuals.size(), language)});
    if (v.through_zero) out += zh ? "ΔE(0 ℃) = 0\n" : "ΔE(0 ℃) = 0\n";
    out += "\n";
    const std::array<std::string, 3> heads = {"t/℃", "E/mV", "ΔE/mV"};
    const std::array<std::size_t, 3> widths = {10, 12, 12};
    out += Row(heads, widths);
    for (std::size_t i = 0; i < v.points.size(); ++i) {
        const std::array<std::string, 3> cells = {ShownFixed(v.points[i].celsius, 4),
                                                  ShownFixed(v.points[i].emf, 6),
                                                  ShownFixed(v.deviations[i], 6)};
        out += Row(cells, widths);
    }
    if (v.form == DeviationForm::kPolynomial) {
        out += zh ? "\nΔE(t) = Σ c_i t^i（mV，t 以 ℃ 计）\n" : "\nΔE(t) = Σ c_i t^i (mV, t in ℃)\n";
        const int first = v.through_zero ? 1 : 0;
        for (std::size_t i = 0; i < v.coefficients.size(); ++i)
            out += Line("c" + std::to_string(first + static_cast<int>(i)), v.coefficients[i]);
    }
    return out + "\n" + Residuals(fit.residuals, 6, "mV", language);
}

std::string FitErrorText(const FitError& e, std::string_view what, Language language) {
    // The messages of each refusal, in the order of FitRefusal: {0} names the fit, {1} is the
    // points needed or taken, {2} the point, {3} the range, {4} its lowest end.
    static constexpr std::array<std::array<std::string_view, 2>, 7> kMessages = {{
        {"the {0} fit needs at least {1} points at different temperatures",
         "{0} 拟合至少需要 {1} 个不同温度的点"},
        {"the {0} fit takes at most {1} points", "{0} 拟合最多取 {1} 个点"},
        {"point {2} lies outside {0}'s range {3}", "第 {2} 个点超出 {0} 的范围 {3}"},
        {"the {0} fit needs a point above {4} ℃ (for d)",
         "{0} 拟合需要一个高于 {4} ℃ 的点（求 d）"},
        {"the points do not determine {0}'s coefficients", "这些点不能确定 {0} 的系数"},
        {"a resistance must be above 0", "电阻必须大于 0"},
        {"the deviation polynomial's degree must be 1 to 4", "偏差多项式的次数应为 1 到 4"},
    }};
    const auto refusal = static_cast<std::size_t>(e.what);
    if (refusal >= kMessages.size()) return std::string(what);
    const std::string lowest = ExactDecimal(e.lowest, false);
    return Filled(kMessages[refusal][language == Language::kChinese ? 1 : 0],
                  {what, std::to_string(e.needed), std::to_string(e.point + 1),
                   Filled("{} .. {} ℃", {lowest, ExactDecimal(e.highest, false)}), lowest});
}

}  // namespace fendu::table
