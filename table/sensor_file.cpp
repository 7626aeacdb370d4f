#include "sensor_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "exact_decimal.h"
#include "toml_parser.h"

#include "fendu/fit.h"

namespace fendu::table {
namespace {

// A TOML date as its ASCII digits, 2026-11-03. Written here rather than with toml++'s stream
// printer, so that no iostream (and with it no locale or file descriptor) is linked into the page's
// module.
std::string DateText(const toml::date& date) {
    const auto digits = [](unsigned value, int width) {
        std::string text = std::to_string(value);
        if (text.size() < static_cast<std::size_t>(width))
            text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
        return text;
    };
    return digits(date.year, 4) + "-" + digits(date.month, 2) + "-" + digits(date.day, 2);
}

// A TOML string as toml++ prints one: a literal string ('PT-0042') where the text holds no quote
// and no control character, else a basic string with TOML's escapes.
std::string QuotedText(std::string_view text) {
    const auto control = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    };
    bool literal = true;
    for (char c : text) literal = literal && c != '\'' && !control(c);
    if (literal) return "'" + std::string(text) + "'";
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (control(c)) {
                    constexpr std::string_view kHex = "0123456789ABCDEF";
                    const auto u = static_cast<unsigned char>(c);
                    out += "\\u00";
                    out += kHex[u >> 4];
                    out += kHex[u & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

using Problem = SensorFileProblem;

SensorFileError Error(Problem what, std::string_view key, std::string_view detail,
                      const toml::node* node) {
    const int line = node ? static_cast<int>(node->source().begin.line) : 0;
    return {what, std::string(key), std::string(detail), line};
}

std::string Joined(std::string_view section, std::string_view key) {
    return section.empty() ? std::string(key) : std::string(section) + "." + std::string(key);
}

// Reads the keys of one table, each at most once, and says which it has not read. The keys are
// the reader's own constants.
class Reader {
public:
    Reader(const toml::table& table, std::string_view section) : table_(table), section_(section) {}

    const toml::node* Node(std::string_view key) {
        read_.push_back(key);
        return table_.get(key);
    }

    std::optional<SensorFileError> Number(std::string_view key, double& out, bool required) {
        const toml::node* node = Node(key);
        if (!node) {
            if (!required) return std::nullopt;
            return Error(Problem::kMissingKey, Joined(section_, key), "", nullptr);
        }
        const auto v = node->value<double>();
        if (!v || !(node->is_floating_point() || node->is_integer()) || !std::isfinite(*v))
            return Error(Problem::kWrongType, Joined(section_, key), "number", node);
        out = *v;
        return std::nullopt;
    }

    std::optional<SensorFileError> Text(std::string_view key, std::string& out) {
        const toml::node* node = Node(key);
        if (!node) return std::nullopt;
        if (const auto* s = node->as_string()) {
            out = s->get();
        } else if (const auto* d = node->as_date()) {
            out = DateText(d->get());
        } else {
            return Error(Problem::kWrongType, Joined(section_, key), "text", node);
        }
        return std::nullopt;
    }

    std::optional<SensorFileError> Unread() const {
        for (const auto& [key, node] : table_)
            if (std::find(read_.begin(), read_.end(), key.str()) == read_.end())
                return Error(Problem::kUnknownKey, Joined(section_, key.str()), "", &node);
        return std::nullopt;
    }

    std::string Key(std::string_view key) const { return Joined(section_, key); }

private:
    const toml::table& table_;
    std::string_view section_;
    std::vector<std::string_view> read_;
};

std::string RangeText(double lowest, double highest) {
    return ExactDecimal(lowest, false) + " .. " + ExactDecimal(highest, false);
}

std::optional<SensorFileError> ReadCvd(const toml::table& t, Cvd& cvd) {
    Reader r(t, "cvd");
    if (auto e = r.Number("R0", cvd.r0, true)) return e;
    if (!(cvd.r0 > 0.0)) return Error(Problem::kOutOfRange, "cvd.R0", "> 0", t.get("R0"));
    const bool abc = t.contains("A") || t.contains("B") || t.contains("C");
    const bool adb = t.contains("alpha") || t.contains("delta") || t.contains("beta");
    if (abc && adb) return Error(Problem::kConflict, "cvd.A", "cvd.alpha", t.get("alpha"));
    if (adb) {
        AlphaDeltaBeta v;
        if (auto e = r.Number("alpha", v.alpha, true)) return e;
        if (auto e = r.Number("delta", v.delta, true)) return e;
        if (auto e = r.Number("beta", v.beta, false)) return e;
        if (!(v.alpha > 0.0))
            return Error(Problem::kOutOfRange, "cvd.alpha", "> 0", t.get("alpha"));
        cvd = FromAlphaDeltaBeta(cvd.r0, v);
    } else {
        cvd.c = 0.0;
        if (auto e = r.Number("A", cvd.a, true)) return e;
        if (auto e = r.Number("B", cvd.b, true)) return e;
        if (auto e = r.Number("C", cvd.c, false)) return e;
    }
    return r.Unread();
}

std::optional<SensorFileError> ReadSprt(const toml::table& t, its90::Sprt& sprt) {
    Reader r(t, "sprt");
    if (auto e = r.Number("rtp", sprt.rtp, true)) return e;
    if (!(sprt.rtp > 0.0)) return Error(Problem::kOutOfRange, "sprt.rtp", "> 0", t.get("rtp"));
    std::string name;
    if (auto e = r.Text("subrange", name)) return e;
    if (!t.contains("subrange")) return Error(Problem::kMissingKey, "sprt.subrange", "", nullptr);
    const auto subrange = its90::FindSubrange(name);
    if (!subrange) {
        std::string allowed;
        for (its90::Subrange s : its90::kSubranges)
            allowed += (allowed.empty() ? "" : ", ") + std::string(its90::SubrangeData(s).name);
        return Error(Problem::kUnknownValue, "sprt.subrange", allowed, t.get("subrange"));
    }
    sprt.deviation.subrange = *subrange;
    sprt.deviation.c = {};
    const its90::SubrangeInfo& info = its90::SubrangeData(*subrange);
    for (int i = 0; i < info.count; ++i) {
        // Every coefficient of the subrange is required but 3.3.2's d (0 up to 660.323 ℃).
        const bool required = !(*subrange == its90::Subrange::k3_3_2 && i == 3);
        if (auto e = r.Number(info.names[static_cast<std::size_t>(i)],
                              sprt.deviation.c[static_cast<std::size_t>(i)], required))
            return e;
    }
    return r.Unread();
}

std::optional<SensorFileError> ReadThermocouple(const toml::table& t, TcType type,
                                                OwnThermocouple& tc) {
    Reader r(t, "thermocouple");
    std::string form = "polynomial";
    if (auto e = r.Text("deviation", form)) return e;
    if (form != "linear" && form != "polynomial")
        return Error(Problem::kUnknownValue, "thermocouple.deviation", "linear, polynomial",
                     t.get("deviation"));
    double degree = 2;
    if (auto e = r.Number("degree", degree, false)) return e;
    if (!(degree >= 1 && degree <= 4 && degree == std::floor(degree)))
        return Error(Problem::kOutOfRange, "thermocouple.degree", "1 .. 4", t.get("degree"));
    bool through_zero = true;
    if (const toml::node* node = r.Node("through_zero")) {
        if (!node->is_boolean())
            return Error(Problem::kWrongType, "thermocouple.through_zero", "true or false", node);
        through_zero = node->as_boolean()->get();
    }
    const toml::node* node = r.Node("points");
    if (!node) return Error(Problem::kMissingKey, "thermocouple.points", "", nullptr);
    const toml::array* array = node->as_array();
    if (!array) return Error(Problem::kWrongType, "thermocouple.points", "array", node);
    std::vector<CalibrationPoint> points;
    for (const toml::node& item : *array) {
        const toml::table* point = item.as_table();
        const std::string key = "thermocouple.points[" + std::to_string(points.size() + 1) + "]";
        if (!point) return Error(Problem::kWrongType, key, "{ t = .., emf = .. }", &item);
        Reader pr(*point, key);
        CalibrationPoint p;
        if (auto e = pr.Number("t", p.celsius, true)) return e;
        if (auto e = pr.Number("emf", p.signal, true)) return e;
        if (auto e = pr.Unread()) return e;
        points.push_back(p);
    }
    if (auto e = r.Unread()) return e;
    const auto fitted = FitThermocouple(
        type, points, form == "linear" ? DeviationForm::kLinear : DeviationForm::kPolynomial,
        static_cast<int>(degree), through_zero);
    if (const auto* error = std::get_if<FitError>(&fitted)) {
        std::string detail;
        switch (error->what) {
            case FitRefusal::kTooFewPoints:
                detail = "at least " + std::to_string(error->needed) + " points";
                break;
            case FitRefusal::kOutsideRange:
                detail = "point " + std::to_string(error->point + 1) + " outside " +
                         RangeText(error->lowest, error->highest) + " ℃";
                break;
            default:
                detail = "the points do not determine it";
        }
        return Error(Problem::kNotFitted, "thermocouple.points", detail, node);
    }
    tc = std::get<TcFit>(fitted).thermocouple;
    return std::nullopt;
}

}  // namespace

std::string_view KindName(OwnKind kind) {
    switch (kind) {
        case OwnKind::kIndustrialPlatinum:
            return "platinum";
        case OwnKind::kSprt:
            return "sprt";
        case OwnKind::kThermocouple:
            return "thermocouple";
    }
    return "";
}

std::string ExactDecimal(double value, bool scientific) {
    // TOML wants a digit after a point and a point or exponent in a float: "100" is an integer,
    // which reads back as the same number.
    return scientific ? ShortestScientific(value) : ShortestText(value);
}

std::variant<OwnSensor, SensorFileError> ReadSensorFile(std::string_view text) {
    toml::parse_result parsed = toml::parse(text);
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        return SensorFileError{Problem::kSyntax, "", std::string(error.description()),
                               static_cast<int>(error.source().begin.line)};
    }
    const toml::table& root = parsed.table();
    Reader r(root, "");
    OwnSensor sensor;

    std::string kind;
    if (auto e = r.Text("kind", kind)) return std::move(*e);
    if (!root.contains("kind")) return Error(Problem::kMissingKey, "kind", "", nullptr);
    if (kind == "platinum") {
        sensor.kind = OwnKind::kIndustrialPlatinum;
    } else if (kind == "sprt") {
        sensor.kind = OwnKind::kSprt;
    } else if (kind == "thermocouple") {
        sensor.kind = OwnKind::kThermocouple;
    } else {
        return Error(Problem::kUnknownValue, "kind", "platinum, sprt, thermocouple",
                     root.get("kind"));
    }

    std::string type;
    if (auto e = r.Text("type", type)) return std::move(*e);
    if (!type.empty() && sensor.kind != OwnKind::kSprt) {
        sensor.nominal = FindType(type, NameMatch::kExact);
        const bool thermocouple = sensor.nominal && std::holds_alternative<TcType>(*sensor.nominal);
        const bool platinum = sensor.nominal && std::holds_alternative<RtdType>(*sensor.nominal) &&
                              SensorName(*sensor.nominal).substr(0, 2) == "Pt";
        if (sensor.kind == OwnKind::kThermocouple ? !thermocouple : !platinum)
            return Error(Problem::kUnknownValue, "type",
                         sensor.kind == OwnKind::kThermocouple
                             ? "S, R, B, K, N, E, J, T"
                             : "Pt10, Pt100, Pt1000, Pt500, Pt800",
                         root.get("type"));
    }
    if (sensor.kind == OwnKind::kThermocouple && !sensor.nominal)
        return Error(Problem::kMissingKey, "type", "", nullptr);

    if (auto e = r.Text("serial", sensor.certificate.serial)) return std::move(*e);
    if (auto e = r.Text("maker", sensor.certificate.maker)) return std::move(*e);

    if (const toml::node* node = r.Node("certificate")) {
        const toml::table* t = node->as_table();
        if (!t) return Error(Problem::kWrongType, "certificate", "table", node);
        Reader c(*t, "certificate");
        Certificate& cert = sensor.certificate;
        if (auto e = c.Text("number", cert.number)) return std::move(*e);
        if (auto e = c.Text("date", cert.date)) return std::move(*e);
        if (auto e = c.Number("expanded_uncertainty", cert.expanded_uncertainty, false))
            return std::move(*e);
        if (!(cert.expanded_uncertainty >= 0.0))
            return Error(Problem::kOutOfRange, "certificate.expanded_uncertainty", ">= 0",
                         t->get("expanded_uncertainty"));
        if (auto e = c.Number("coverage_factor", cert.coverage_factor, false)) return std::move(*e);
        if (!(cert.coverage_factor >= 1.0 && cert.coverage_factor <= 10.0))
            return Error(Problem::kOutOfRange, "certificate.coverage_factor", "1 .. 10",
                         t->get("coverage_factor"));
        if (auto e = c.Unread()) return std::move(*e);
    }

    // The function, and the widest validity range it allows.
    double lowest = -200.0;
    double highest = 850.0;
    const std::string_view section =
        KindName(sensor.kind) == "platinum" ? "cvd" : KindName(sensor.kind);
    const toml::node* node = r.Node(section);
    if (!node) return Error(Problem::kMissingKey, std::string(section), "", nullptr);
    const toml::table* function = node->as_table();
    if (!function) return Error(Problem::kWrongType, std::string(section), "table", node);
    if (sensor.kind == OwnKind::kIndustrialPlatinum) {
        Cvd cvd;
        if (auto e = ReadCvd(*function, cvd)) return std::move(*e);
        sensor.function = cvd;
    } else if (sensor.kind == OwnKind::kSprt) {
        its90::Sprt sprt;
        if (auto e = ReadSprt(*function, sprt)) return std::move(*e);
        const its90::SubrangeInfo& info = its90::SubrangeData(sprt.deviation.subrange);
        lowest = info.lowest;
        highest = info.highest;
        sensor.function = sprt;
    } else {
        const TcType tc_type = std::get<TcType>(*sensor.nominal);
        OwnThermocouple tc;
        if (auto e = ReadThermocouple(*function, tc_type, tc)) return std::move(*e);
        lowest = TypeData(tc_type).temperature.lowest;
        highest = TypeData(tc_type).temperature.highest;
        sensor.function = tc;
    }

    sensor.lowest = lowest;
    sensor.highest = highest;
    if (const toml::node* range = r.Node("range")) {
        const toml::array* a = range->as_array();
        const auto low = a && a->size() == 2 ? a->get(0)->value<double>() : std::nullopt;
        const auto high = a && a->size() == 2 ? a->get(1)->value<double>() : std::nullopt;
        if (!low || !high) return Error(Problem::kWrongType, "range", "[lowest, highest]", range);
        if (!(*low >= lowest && *high <= highest && *low < *high))
            return Error(Problem::kOutOfRange, "range", RangeText(lowest, highest) + " ℃", range);
        sensor.lowest = *low;
        sensor.highest = *high;
    }
    if (auto e = r.Unread()) return std::move(*e);
    return sensor;
}

std::string WriteSensorFile(const OwnSensor& sensor) {
    std::string out = "# fendu sensor file (docs/sensor-file.md)\n";
    const auto text = [&out](std::string_view key, std::string_view value) {
        out += std::string(key) + " = " + QuotedText(value) + "\n";
    };
    const auto number = [&out](std::string_view key, double value, bool scientific) {
        out += std::string(key) + " = " + ExactDecimal(value, scientific) + "\n";
    };
    text("kind", KindName(sensor.kind));
    if (sensor.nominal) text("type", SensorName(*sensor.nominal));
    if (!sensor.certificate.serial.empty()) text("serial", sensor.certificate.serial);
    if (!sensor.certificate.maker.empty()) text("maker", sensor.certificate.maker);
    out += "range = [" + ExactDecimal(sensor.lowest, false) + ", " +
           ExactDecimal(sensor.highest, false) + "]\n";

    const Certificate& cert = sensor.certificate;
    out += "\n[certificate]\n";
    if (!cert.number.empty()) text("number", cert.number);
    if (!cert.date.empty()) text("date", cert.date);
    if (cert.expanded_uncertainty > 0.0)
        number("expanded_uncertainty", cert.expanded_uncertainty, false);
    number("coverage_factor", cert.coverage_factor, false);

    if (const auto* cvd = std::get_if<Cvd>(&sensor.function)) {
        out += "\n[cvd]\n";
        number("R0", cvd->r0, false);
        number("A", cvd->a, true);
        number("B", cvd->b, true);
        number("C", cvd->c, true);
    } else if (const auto* sprt = std::get_if<its90::Sprt>(&sensor.function)) {
        const its90::SubrangeInfo& info = its90::SubrangeData(sprt->deviation.subrange);
        out += "\n[sprt]\n";
        number("rtp", sprt->rtp, false);
        text("subrange", info.name);
        for (int i = 0; i < info.count; ++i)
            number(info.names[static_cast<std::size_t>(i)],
                   sprt->deviation.c[static_cast<std::size_t>(i)], true);
    } else {
        const TcDeviation& v = std::get<OwnThermocouple>(sensor.function).deviation;
        out += "\n[thermocouple]\n";
        text("deviation", v.form == DeviationForm::kLinear ? "linear" : "polynomial");
        if (v.form == DeviationForm::kPolynomial) number("degree", v.degree, false);
        out += std::string("through_zero = ") + (v.through_zero ? "true" : "false") + "\n";
        out += "points = [\n";
        for (const TcPoint& p : v.points)
            out += "    { t = " + ExactDecimal(p.celsius, false) +
                   ", emf = " + ExactDecimal(p.emf, false) + " },\n";
        out += "]\n";
    }
    return out;
}

namespace {

// The Chinese words for the kinds of value a key holds, and for a refused thermocouple fit.
std::string ChineseDetail(const std::string& detail) {
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"number", "数字"},
        {"text", "文本"},
        {"array", "数组"},
        {"table", "表"},
        {"true or false", "true 或 false"},
        {"[lowest, highest]", "[下限, 上限]"},
        {"the points do not determine it", "这些点不能确定它"},
    };
    for (const auto& [english, chinese] : kWords)
        if (detail == english) return std::string(chinese);
    if (detail.rfind("at least ", 0) == 0) {
        const std::string n = detail.substr(9, detail.find(' ', 9) - 9);
        return "至少 " + n + " 个点";
    }
    if (detail.rfind("point ", 0) == 0) {
        const std::size_t space = detail.find(' ', 6);
        return "第 " + detail.substr(6, space - 6) + " 个点超出 " +
               detail.substr(detail.find("outside ") + 8);
    }
    return detail;
}

}  // namespace

std::string SensorFileErrorText(const SensorFileError& e, Language language) {
    const bool zh = language == Language::kChinese;
    // What is wrong, in the order of SensorFileProblem: {} is the detail.
    static constexpr std::array<std::array<std::string_view, 2>, 8> kProblems = {{
        {"not TOML ({})", "不是有效的 TOML（{}）"},
        {"missing", "缺少此项"},
        {"should be {}", "应为{}"},
        {"outside the allowed {}", "超出允许范围 {}"},
        {"should be one of {}", "应为以下之一：{}"},
        {"no such key for this kind of sensor", "此类传感器没有这一项"},
        {"not allowed together with {}", "不能与 {} 同时给出"},
        {"no deviation function from them ({})", "无法求出偏差函数（{}）"},
    }};
    std::string where = zh ? "传感器文件" : "sensor file";
    if (e.line > 0) where += Filled(zh ? "第 {} 行" : " line {}", {std::to_string(e.line)});
    where += zh ? "：" : ": ";
    if (!e.key.empty()) where += e.key + (zh ? "：" : ": ");
    const auto problem = static_cast<std::size_t>(e.what);
    if (problem >= kProblems.size()) return where;
    const bool chinese_detail =
        zh && (e.what == Problem::kWrongType || e.what == Problem::kNotFitted);
    return where + Filled(kProblems[problem][zh ? 1 : 0],
                          {chinese_detail ? ChineseDetail(e.detail) : e.detail});
}

}  // namespace fendu::table
