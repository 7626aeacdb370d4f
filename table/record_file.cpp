#include "record_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fendu/number_text.h"
#include "fendu/standard.h"
#include "toml_parser.h"

namespace fendu::table {
namespace {

RecordError KeyError(std::string_view key, std::string_view english, std::string_view chinese,
                     std::string_view allowed = {}) {
    return {std::string(english), std::string(chinese), std::string(key), std::string(key),
            std::string(allowed)};
}

RecordError LineError(std::size_t line, std::string_view english, std::string_view chinese) {
    const std::string n = std::to_string(line);
    return {std::string(english),
            std::string(chinese),
            Filled("line {}", {n}),
            Filled("第 {} 行", {n}),
            {}};
}

// The decimal places of a number's text: "100.0402" has 4, "1.5e-3" 4, "25" 0.
int PlacesOf(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    int places =
        point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    if (e != std::string_view::npos) {
        const std::optional<std::int32_t> exponent = TextToWholeNumber(text.substr(e + 1));
        places -= exponent.value_or(0);
    }
    return std::clamp(places, 0, 18);
}

// A reading from its own text: a number in a record is read back from the record's source at the
// place toml++ found it, so its digits and places are the ones written, parsed as every number
// here is (fast_float), whatever the platform's own conversions do.
class Source {
public:
    explicit Source(std::string_view text) : text_(text) {}

    std::optional<Reading> ReadingAt(const toml::node& node) const {
        if (const auto* s = node.as_string()) return FromText(s->get());
        if (!node.is_number()) return std::nullopt;
        return FromText(WrittenNumber(text_, node.source().begin.line, node.source().begin.column));
    }

    // A number of at most a million in magnitude: no reading, temperature or uncertainty of a
    // record is larger, and every sum of them stays far from overflowing.
    static std::optional<Reading> FromText(std::string_view text) {
        const std::optional<double> value = TextToDouble(text);
        if (!value || !(std::fabs(*value) <= 1e6)) return std::nullopt;
        return Reading{*value, PlacesOf(text)};
    }

private:
    std::string_view text_;
};

std::string Text(const toml::table& table, std::string_view key) {
    return std::string(table[key].value_or(std::string_view{}));
}

std::optional<RecordError> ReadNumber(const Source& source, const toml::table& table,
                                      std::string_view key, std::string_view where,
                                      std::optional<double>& out) {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    const std::optional<Reading> r = source.ReadingAt(*node);
    const std::string name = Filled("{}.{}", {where, key});
    if (!r || !(r->value >= 0))
        return KeyError(name, "is not a number of 0 or more", "不是不小于 0 的数字");
    out = r->value;
    return std::nullopt;
}

std::optional<RecordError> ReadReadings(const Source& source, const toml::table& point,
                                        std::string_view key, std::size_t index,
                                        std::vector<Reading>& out) {
    const toml::array* array = point[key].as_array();
    const std::string name = Filled("point {}.{}", {std::to_string(index + 1), key});
    if (!array) return std::nullopt;
    for (const toml::node& n : *array) {
        const std::optional<Reading> r = source.ReadingAt(n);
        if (!r) return KeyError(name, "holds a reading that is not a number", "含非数字的读数");
        out.push_back(*r);
    }
    return std::nullopt;
}

std::optional<RecordError> ReadUncertainty(const Source& source, const toml::table& u,
                                           UncertaintyInputs& in) {
    const std::pair<std::string_view, std::optional<double>*> keys[] = {
        {"standard_readout", &in.standard_readout},
        {"sensor_readout", &in.sensor_readout},
        {"uniformity", &in.uniformity},
        {"stability", &in.stability},
        {"resolution", &in.resolution},
        {"junction", &in.junction}};
    for (const auto& [key, out] : keys)
        if (auto e = ReadNumber(source, u, key, "uncertainty", *out)) return e;
    const std::string coverage = Text(u, "coverage");
    if (coverage == "welch")
        in.welch = true;
    else if (!coverage.empty() && coverage != "k2")
        return KeyError("uncertainty.coverage", "is neither k2 nor welch", "既非 k2 也非 welch",
                        "k2, welch");
    return std::nullopt;
}

std::optional<RecordError> ReadMethod(const Source& source, const toml::table& m, Record& r) {
    const std::string reduction = Text(m, "reduction");
    if (reduction == "linear")
        r.reduction = Reduction::kLinear;
    else if (reduction == "jjg229")
        r.reduction = Reduction::kJjg229;
    else if (!reduction.empty() && reduction != "function")
        return KeyError("method.reduction", "is not a reduction", "不是换算方法",
                        "function, linear, jjg229");
    const std::string decision = Text(m, "decision");
    if (decision == "guarded")
        r.rule = DecisionRule::kGuarded;
    else if (!decision.empty() && decision != "simple")
        return KeyError("method.decision", "is not a decision rule", "不是判定规则",
                        "simple, guarded");
    if (const toml::node* j = m.get("junction")) {
        if (j->is_string() && j->value_or(std::string_view{}) == "ice") {
            r.junction = Junction::kIcePoint;
        } else {
            const std::optional<Reading> t = source.ReadingAt(*j);
            if (!t || t->value < -50.0 || t->value > 100.0)
                return KeyError("method.junction", "is neither ice nor a temperature",
                                "既非 ice 也非温度", "ice, -50 .. 100 ℃");
            r.junction = Junction::kMeasured;
            r.junction_celsius = t->value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<RecordError> CheckRecordPath(std::string_view path, std::string_view key) {
    const auto refuse = [&] {
        return KeyError(key,
                        "is not a relative path beside the record (no leading /, no .., \\ or :)",
                        "不是记录旁的相对路径（不以 / 开头，不含 ..、\\ 或 :）");
    };
    if (path.empty() || path.front() == '/' || path.back() == '/') return refuse();
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\' || c == ':')
            return refuse();
    std::string_view rest = path;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return refuse();
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return std::nullopt;
}

std::string WrittenNumber(std::string_view text, std::size_t line, std::size_t column) {
    for (std::size_t n = 1; n < line; ++n) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    text = text.substr(0, text.find('\n'));
    // toml++ counts columns in code points.
    std::size_t byte = 0;
    for (std::size_t at = 1; at < column && byte < text.size(); ++at) {
        ++byte;
        while (byte < text.size() && (static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80)
            ++byte;
    }
    text.remove_prefix(std::min(byte, text.size()));
    std::string token;
    for (char c : text) {
        if (c == '_') continue;
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            break;
        token += c;
    }
    return token;
}

ParseOutcome ParseRecordFile(std::string_view text) {
    const toml::parse_result parsed = toml::parse(text);
    if (!parsed) {
        const toml::parse_error& e = parsed.error();
        return {std::nullopt, LineError(e.source().begin.line, e.description(),
                                        Filled("TOML 语法错误（{}）", {e.description()}))};
    }
    const toml::table& root = parsed.table();
    const Source source(text);
    ParsedRecord out;
    Record& r = out.record;

    const toml::table* sensor = root["sensor"].as_table();
    if (!sensor) return {std::nullopt, KeyError("sensor", "is missing", "缺少被检传感器")};
    const std::string type = Text(*sensor, "type");
    const std::optional<Sensor> found = FindType(type, NameMatch::kIgnoringCase);
    if (!found || !FindStandard(*found))
        return {std::nullopt,
                KeyError("sensor.type", "is not a type with an IEC function",
                         "不是有 IEC 函数的分度号", "S R B K N E J T Pt10 .. Pt1000")};
    r.type = *found;
    r.tolerance_class = Text(*sensor, "class");
    r.serial = Text(*sensor, "serial");
    r.maker = Text(*sensor, "maker");

    const toml::table* standard = root["standard"].as_table();
    if (!standard)
        return {std::nullopt, KeyError("standard", "is missing: readings need a standard",
                                       "缺少标准器：读数需有标准器")};
    const toml::node* file = standard->get("file");
    if (!file)
        return {std::nullopt, KeyError("standard.file", "is missing: the standard's sensor file",
                                       "缺少标准器的传感器文件")};
    out.standard.path = std::string(file->value_or(std::string_view{}));
    if (auto e = CheckRecordPath(out.standard.path, "standard.file"))
        return {std::nullopt, std::move(e)};
    StandardKeys& keys = out.standard.keys;
    for (const auto& [key, value] : {std::pair{"drift", &keys.drift}, std::pair{"rtp", &keys.rtp},
                                     std::pair{"w100", &keys.w100}})
        if (auto e = ReadNumber(source, *standard, key, "standard", *value))
            return {std::nullopt, std::move(e)};
    r.standard_name = Text(*standard, "name");

    if (const toml::array* instruments = root["instrument"].as_array())
        for (const toml::node& n : *instruments)
            if (const toml::table* t = n.as_table())
                r.instruments.push_back({Text(*t, "role"), Text(*t, "name"), Text(*t, "accuracy")});
    if (const toml::table* head = root["record"].as_table()) {
        r.ambient = Text(*head, "ambient");
        r.operator_name = Text(*head, "operator");
        r.checker = Text(*head, "checker");
        r.date = Text(*head, "date");
        r.certificate = Text(*head, "certificate");
    }
    // Or the environment's own table: its temperature and humidity as written.
    if (const toml::table* env = root["environment"].as_table()) {
        const std::string t = Text(*env, "temperature"), h = Text(*env, "humidity");
        if (r.ambient.empty()) r.ambient = t + (!t.empty() && !h.empty() ? ", " : "") + h;
    }
    if (const toml::table* m = root["method"].as_table())
        if (auto e = ReadMethod(source, *m, r)) return {std::nullopt, std::move(e)};
    if (const toml::table* u = root["uncertainty"].as_table())
        if (auto e = ReadUncertainty(source, *u, r.inputs)) return {std::nullopt, std::move(e)};

    if (const toml::node* csv = root.get("readings")) {
        out.readings_path = std::string(csv->value_or(std::string_view{}));
        if (auto e = CheckRecordPath(out.readings_path, "readings"))
            return {std::nullopt, std::move(e)};
        if (root.contains("point"))
            return {std::nullopt, KeyError("readings", "and [[point]] are both given: one source",
                                           "与 [[point]] 同时给出：读数只能有一个来源")};
    }
    if (const toml::array* points = root["point"].as_array()) {
        for (std::size_t i = 0; i < points->size(); ++i) {
            const toml::table* t = (*points)[i].as_table();
            if (!t) continue;
            RecordPoint p;
            const toml::node* nominal = t->get("nominal");
            const std::optional<Reading> tn = nominal ? source.ReadingAt(*nominal) : std::nullopt;
            if (!tn)
                return {std::nullopt, KeyError(Filled("point {}.nominal", {std::to_string(i + 1)}),
                                               "is missing or not a number", "缺少或不是数字")};
            p.nominal = tn->value;
            if (auto e = ReadReadings(source, *t, "standard", i, p.standard))
                return {std::nullopt, std::move(e)};
            if (auto e = ReadReadings(source, *t, "sensor", i, p.sensor))
                return {std::nullopt, std::move(e)};
            r.points.push_back(std::move(p));
        }
    }
    return {std::move(out), std::nullopt};
}

CsvOutcome ParseReadingsCsv(std::string_view text) {
    CsvOutcome out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t line_number = 0;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#')
            continue;
        std::vector<std::string_view> cells;
        while (true) {
            const std::size_t comma = line.find(',');
            cells.push_back(line.substr(0, comma));
            if (comma == std::string_view::npos) break;
            line.remove_prefix(comma + 1);
        }
        const bool head = first && !IsNumeric(cells[0]);
        first = false;
        if (head) continue;
        const auto blank = [](std::string_view c) {
            return c.find_first_not_of(" \t") == std::string_view::npos;
        };
        const std::optional<Reading> tn = Source::FromText(cells[0]);
        if (cells.size() != 3 || !tn) {
            out.error = LineError(line_number, "is not nominal,standard,sensor",
                                  "不是“标称温度,标准器读数,被检读数”");
            return out;
        }
        if (blank(cells[1]) && blank(cells[2])) {
            out.error = LineError(line_number, "holds no reading", "没有读数");
            return out;
        }
        if (out.points.empty() || out.points.back().nominal != tn->value)
            out.points.push_back({tn->value, {}, {}});
        RecordPoint& p = out.points.back();
        for (int k = 1; k <= 2; ++k) {
            const std::string_view cell = cells[static_cast<std::size_t>(k)];
            if (blank(cell)) continue;
            const std::optional<Reading> r = Source::FromText(cell);
            if (!r) {
                out.error = LineError(line_number, "holds a reading that is not a number",
                                      "含非数字的读数");
                return out;
            }
            (k == 1 ? p.standard : p.sensor).push_back(*r);
        }
    }
    return out;
}

}  // namespace fendu::table
