#include "fit_action.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fendu/fit.h"
#include "fendu/fixed_point.h"
#include "fendu/its90.h"
#include "fendu/number_text.h"
#include "fit_report.h"
#include "graduation.h"
#include "sensor_file.h"

namespace fendu::table {
namespace {

bool IsSprtName(std::string_view name) {
    if (name.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if ((name[i] | 0x20) != "sprt"[i]) return false;
    return true;
}

bool IsPlatinum(const Sensor& sensor) {
    const auto* rtd = std::get_if<RtdType>(&sensor);
    return rtd != nullptr &&
           (*rtd == RtdType::Pt10 || *rtd == RtdType::Pt100 || *rtd == RtdType::Pt500 ||
            *rtd == RtdType::Pt800 || *rtd == RtdType::Pt1000);
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// A decimal of at most `finest` places as the nearest double; none for any other text.
std::optional<double> Number(std::string_view text, int finest) {
    const ParsedDecimal d = ParseDecimal(text);
    if (d.problem || !UnitsAt(d.value, finest)) return std::nullopt;
    return TextToDouble(text);
}

// The points of one text (a --fit value or a line of --fit-file), comma-separated T=R items;
// `where` names it in a refusal ("--fit '0=100,100=138.5'", "--fit-file 'p.txt' line 3").
Refusal ReadPoints(std::string_view text, const std::string& where, const Say& say,
                   std::vector<CalibrationPoint>& points) {
    const std::string how = say("; give the temperature in ℃, '=' and the reading, as 100=138.5055",
                                "；请给出温度（℃）、'=' 和读数，如 100=138.5055");
    for (std::size_t item = 1;; ++item) {
        const std::size_t comma = text.find(',');
        const std::string pair = Trimmed(text.substr(0, comma));
        const std::string n = std::to_string(item);
        const std::string quoted = say("{}: point {}", "{}：第 {} 个点", {where, n});
        if (pair.empty()) return say("{} is empty{}", "{}是空的{}", {quoted, how});
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos)
            return say("{} '{}' is not T=READING{}", "{} '{}' 不是 T=READING{}",
                       {quoted, pair, how});
        const std::string t = Trimmed(std::string_view(pair).substr(0, equals));
        const std::string r = Trimmed(std::string_view(pair).substr(equals + 1));
        const std::optional<double> celsius = Number(t, kFinestCelsius);
        if (!celsius)
            return say("{}: the temperature '{}' is not a number of ℃ to 0.0001 at most",
                       "{}：温度 '{}' 不是精确到 0.0001 ℃ 以内的数", {quoted, t});
        const std::optional<double> signal = Number(r, kFinestSignal);
        if (!signal)
            return say("{}: the reading '{}' is not a number to 0.000001 at most",
                       "{}：读数 '{}' 不是精确到 0.000001 以内的数", {quoted, r});
        points.push_back({*celsius, *signal});
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return {};
}

Refusal CollectPoints(const Arguments& args, const Say& say, Files* files,
                      std::vector<CalibrationPoint>& points) {
    for (const std::string_view value : args.fits)
        if (Refusal r = ReadPoints(value, Filled("--fit '{}'", {value}), say, points); !r.empty())
            return r;
    if (!args.fit_file) return {};
    const std::string quoted = Filled("--fit-file '{}'", {*args.fit_file});
    const std::optional<std::string> text =
        files != nullptr ? files->Read(*args.fit_file) : std::nullopt;
    if (!text) return say("{}: the file cannot be read", "{}：无法读取该文件", {quoted});
    std::string_view rest = *text;
    for (int line = 1; !rest.empty(); ++line) {
        const std::size_t end = rest.find('\n');
        std::string_view content = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        content = content.substr(0, content.find('#'));
        const std::string ascii = KeyboardText(content);
        if (Trimmed(ascii).empty()) continue;
        if (Refusal r =
                ReadPoints(ascii, say("{} line {}", "{} 第 {} 行", {quoted, std::to_string(line)}),
                           say, points);
            !r.empty())
            return r;
    }
    if (points.empty())
        return say("{}: the file holds no point; give one T=READING a line",
                   "{}：文件中没有点；请每行给出一个 T=READING", {quoted});
    return {};
}

// The report and the sensor file of a fit, or its refusal naming `what`.
template <typename T, typename Report>
FitAnswer Answer(const Fitted<T>& fitted, std::string_view what, Report report, const Say& say,
                 OwnSensor (*sensor)(const T&)) {
    FitAnswer answer;
    if (const auto* e = std::get_if<FitError>(&fitted)) {
        answer.problem = FitErrorText(*e, what, say.language);
        return answer;
    }
    answer.report = report(fitted, say.language);
    answer.sensor_file = WriteSensorFile(sensor(std::get<T>(fitted)));
    return answer;
}

OwnSensor SprtSensor(const SprtFit& fit) { return FittedSensor(fit); }
OwnSensor TcSensor(const TcFit& fit) { return FittedSensor(fit); }

}  // namespace

bool FitAsked(const Arguments& args) { return !args.fits.empty() || args.fit_file.has_value(); }

Refusal FitOnlyOptions(const Arguments& args, const Say& say) {
    for (auto [name, given] : {std::pair("--rtp", args.rtp.has_value()),
                               std::pair("--subrange", args.subrange.has_value()),
                               std::pair("--deviation", args.deviation.has_value()),
                               std::pair("--output", args.output.has_value())})
        if (given)
            return say("{} goes with --fit; give the points with --fit T=R,...",
                       "{} 只用于 --fit；请用 --fit T=R,... 给出各点", {name});
    return {};
}

FitAnswer Fit(const Arguments& args, const Say& say, Files* files) {
    const auto refused = [](Refusal r) {
        FitAnswer answer;
        answer.problem = std::move(r);
        return answer;
    };
    const std::string kinds =
        say("; --fit takes Pt10 Pt100 Pt500 Pt800 Pt1000, SPRT or a thermocouple S R B K N E J T",
            "；--fit 适用于 Pt10 Pt100 Pt500 Pt800 Pt1000、SPRT 或热电偶 S R B K N E J T");
    if (!args.type)
        return refused(say("no type given for --fit{}", "--fit 没有给出类型{}", {kinds}));
    const bool sprt = IsSprtName(*args.type);
    const std::optional<Sensor> sensor = sprt ? std::nullopt : FindSensor(*args.type);
    const std::string_view type = *args.type;
    if (!sprt && !sensor)
        return refused(say("unknown type '{}'{}", "未知类型 '{}'{}", {type, kinds}));
    if (sensor && !IsThermocouple(*sensor) && !IsPlatinum(*sensor))
        return refused(
            say("a fit of {} is not made here{}", "此处不做 {} 的拟合{}", {type, kinds}));
    if (!sprt && (args.rtp || args.subrange))
        return refused(say("--rtp and --subrange go with an SPRT fit; give the type SPRT",
                           "--rtp 和 --subrange 只用于 SPRT 拟合；请给出类型 SPRT"));
    if ((sprt || !IsThermocouple(*sensor)) && args.deviation)
        return refused(
            say("--deviation goes with a thermocouple's fit", "--deviation 只用于热电偶的拟合"));
    std::vector<CalibrationPoint> points;
    if (Refusal r = CollectPoints(args, say, files, points); !r.empty())
        return refused(std::move(r));

    FitAnswer answer;
    if (sprt) {
        std::string names;
        for (const its90::Subrange s : its90::kSubranges)
            names += (names.empty() ? "" : ", ") + std::string(its90::SubrangeData(s).name);
        if (!args.subrange)
            return refused(say("an SPRT fit needs --subrange S, one of {}",
                               "SPRT 拟合需要 --subrange S，可用的有 {}", {names}));
        const std::optional<its90::Subrange> subrange = its90::FindSubrange(*args.subrange);
        if (!subrange)
            return refused(say("--subrange '{}' is no ITS-90 subrange; give one of {}",
                               "--subrange '{}' 不是 ITS-90 的分区；可用的有 {}",
                               {*args.subrange, names}));
        if (!args.rtp)
            return refused(say("an SPRT fit needs --rtp R, the resistance at 0.01 ℃ in Ω",
                               "SPRT 拟合需要 --rtp R，即 0.01 ℃ 时的电阻（Ω）"));
        const std::optional<double> rtp = Number(*args.rtp, kFinestSignal);
        if (!rtp || *rtp <= 0.0)
            return refused(
                say("--rtp '{}' is not allowed; give R(0.01 ℃) in Ω above 0, to 0.000001 at most",
                    "--rtp '{}' 不可用；请给出大于 0 的 R(0.01 ℃)（Ω），精确到 0.000001 以内",
                    {*args.rtp}));
        const std::string what = Filled("SPRT {}", {its90::SubrangeData(*subrange).name});
        answer = Answer(FitSprt(*rtp, *subrange, points), what, SprtFitReport, say, SprtSensor);
    } else if (IsThermocouple(*sensor)) {
        DeviationForm form = DeviationForm::kPolynomial;
        int degree = 2;
        if (args.deviation) {
            const ParsedDecimal d = ParseDecimal(*args.deviation);
            if (*args.deviation == "linear") {
                form = DeviationForm::kLinear;
            } else if (!d.problem && d.value.places == 0 && d.value.units >= 1 &&
                       d.value.units <= 4) {
                degree = static_cast<int>(d.value.units);
            } else {
                return refused(
                    say("--deviation '{}' is not allowed; give linear, or 1, 2, 3 or "
                        "4 for a polynomial of that degree",
                        "--deviation '{}' 不可用；请给出 linear，或多项式的次数 1、2、"
                        "3 或 4",
                        {*args.deviation}));
            }
        }
        const TcType tc = std::get<TcType>(*sensor);
        answer = Answer(FitThermocouple(tc, points, form, degree, true), SensorName(*sensor),
                        TcFitReport, say, TcSensor);
    } else {
        const Sensor nominal = *sensor;
        FitAnswer cvd;
        const Fitted<CvdFit> fitted = FitCvd(points);
        if (const auto* e = std::get_if<FitError>(&fitted)) {
            cvd.problem = FitErrorText(*e, SensorName(nominal), say.language);
            return cvd;
        }
        cvd.report = CvdFitReport(fitted, say.language);
        cvd.sensor_file = WriteSensorFile(FittedSensor(std::get<CvdFit>(fitted), nominal));
        answer = std::move(cvd);
    }
    if (answer.problem.empty() && args.output) answer.output_path = *args.output;
    return answer;
}

}  // namespace fendu::table
