// The comparison record: a bath's or a furnace's readings of a standard and of a sensor under
// test, turned into the actual temperatures, the deviations, the corrections, the uncertainty of
// each result and a verdict. Pure: no I/O; the record file is read by record_file.h and printed by
// record_render.h.
//
// Per point, as JJG 229 (industrial platinum resistance thermometers), JJG 351 (base-metal
// thermocouples) and JJG 141 (noble-metal thermocouples) do it:
//   1. the means of the standard's and of the sensor's readings, taken in forward and reverse
//   order;
//   2. the actual temperature t from the standard's mean, by one of three reductions:
//      function  the standard's own function inverted (its sensor file);
//      linear    t = tn + (x̄s - Xs(tn)) / Ss(tn): the standard's certificate value at the point
//                and its slope there (JJG 351 and JJG 141's comparison);
//      jjg229    near 0 and 100 degrees from the certificate's R*tp and W*(100):
//                R*(0) = R*tp / 1.0000398, (dR/dt)0 = 0.00399 R*tp, ti = (R*i - R*(0)) / (dR/dt)0;
//                R*(100) = R*tp W*(100), (dR/dt)100 = 0.00387 R*tp, Δt = (R*b - R*(100)) /
//                (dR/dt)100;
//   3. the sensor's mean reduced to the nominal point through its nominal slope,
//      xn = x̄ - Sx(tn) (t - tn), Sx the slope of the type's IEC function;
//   4. the deviation xn - X(tn) in the sensor's unit and in degrees, (xn - X(tn)) / Sx(tn), and the
//      correction (修正值), its negative;
//   5. the uncertainty budget of JJF 1059.1 and the verdict against the class tolerance.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary.h"

namespace fendu::table {

// A reading as it was written: its nearest double and its decimal places.
struct Reading {
    double value = 0;
    int places = 0;
};

// The standard as the computation needs it. Its sensor file is turned into one of these by
// record_standard.h; signal is E(t) against 0 degrees in mV or R(t) in ohms.
struct RecordStandard {
    std::string name;         // "SPRT 1234", "S 0712"
    std::string certificate;  // its certificate's number and date, as written
    bool thermocouple = false;
    // The type whose IEC function it follows (S for a standard S): its EMF at a measured reference
    // junction. None for an SPRT.
    std::optional<Sensor> nominal_type;
    double lowest = 0;   // the validity range in degrees, both ends included
    double highest = 0;  //
    // t from a signal; none where the function gives none. Needed by the reduction "function".
    std::function<std::optional<double>(double signal)> celsius;
    // The signal at t (the certificate's value at a point); needed by "linear" and, where R*tp and
    // W*(100) are not given, by "jjg229".
    std::function<std::optional<double>(double celsius)> signal;
    // dSignal/dt at t, per degree; needed by every reduction and by the budget.
    std::function<double(double celsius)> slope;
    double expanded = 0;         // the certificate's expanded uncertainty, degrees
    double k = 2;                // and its coverage factor
    double drift = 0;            // the largest change since its calibration, degrees (rectangular)
    std::optional<double> rtp;   // R*tp, ohms, as the certificate gives it
    std::optional<double> w100;  // W*(100)
};

enum class Reduction { kFunction, kLinear, kJjg229 };
enum class DecisionRule { kSimple, kGuarded };
enum class Junction { kIcePoint, kMeasured };

// The uncertainty inputs not measured: half-widths of rectangular distributions unless named
// otherwise. Absent ones are left out of the budget.
struct UncertaintyInputs {
    std::optional<double> standard_readout;  // the standard's readout, in its unit
    std::optional<double> sensor_readout;    // the sensor's readout, in its unit
    std::optional<double> uniformity;        // the bath's or furnace's, degrees
    std::optional<double> stability;         // over the readings, degrees
    std::optional<double> resolution;        // the sensor's readout's digit, in its unit; the
                                             // readings' last place when absent
    std::optional<double> junction;          // the reference junction, degrees
    bool welch = false;                      // k from the effective degrees of freedom (95 %)
};

struct RecordPoint {
    double nominal = 0;  // degrees
    std::vector<Reading> standard;
    std::vector<Reading> sensor;
};

struct Instrument {
    std::string role;  // "standard", "sensor" or what the record says
    std::string name;  // "bridge 6622A, No. 31"
    std::string accuracy;
};

struct Record {
    Sensor type = RtdType::Pt100;
    std::string tolerance_class;  // "A", "2"
    std::string serial;
    std::string maker;
    std::string standard_name;  // as the record names it; the standard itself is apart
    std::vector<Instrument> instruments;
    std::string ambient;  // "20.5 ℃, 45 %RH"
    std::string operator_name;
    std::string checker;
    std::string date;
    std::string certificate;
    Junction junction = Junction::kIcePoint;
    double junction_celsius = 0;  // the measured junction's temperature
    Reduction reduction = Reduction::kFunction;
    DecisionRule rule = DecisionRule::kSimple;
    UncertaintyInputs inputs;
    std::vector<RecordPoint> points;
};

// What the computation refuses, and where: a point, a key, and the range it allows.
struct RecordError {
    std::string english;
    std::string chinese;
    std::string where;     // "point 2", "line 14"
    std::string where_zh;  // "第 2 点", "第 14 行"
    std::string allowed;   // "-100 to 450 ℃"; empty for none

    std::string Message(Language language) const;
};

enum class Distribution { kNormal, kRectangular, kTypeA };

struct Contribution {
    std::string_view id;  // "certificate", "drift", "standard readout", ...
    Distribution distribution = Distribution::kRectangular;
    double value = 0;         // the half-width, the expanded value or s/√n, in unit
    std::string_view unit;    // "℃", "Ω", "mV"
    double divisor = 1;       // √3, k, 1
    double sensitivity = 1;   // ℃ per unit
    double contribution = 0;  // |c| value / divisor, degrees
    double freedom = 0;       // degrees of freedom; 0 for infinitely many
};

struct PointResult {
    double nominal = 0;
    double standard_mean = 0;
    double sensor_mean = 0;  // after the reference junction's EMF is added
    int standard_places = 0;
    int sensor_places = 0;
    double actual = 0;            // degrees
    double reduced = 0;           // xn: the sensor's signal reduced to the nominal point
    double nominal_signal = 0;    // X(tn) of the type's IEC function
    double sensor_slope = 0;      // Sx(tn)
    double deviation_signal = 0;  // xn - X(tn)
    double deviation = 0;         // degrees
    double correction = 0;        // -deviation, degrees
    double tolerance = 0;         // degrees
    std::vector<Contribution> budget;
    double combined = 0;           // uc, degrees
    double effective_freedom = 0;  // 0 for infinitely many
    double k = 2;
    double expanded = 0;  // U, degrees
    bool pass = false;
    bool wide = false;  // U above a third of the tolerance
};

struct RecordResult {
    std::vector<PointResult> points;
    bool pass = true;
};

// The computation; an error for a point without readings, a standard without the function the
// reduction needs, a point outside the standard's validity range or the class's range.
struct ComputeOutcome {
    std::optional<RecordResult> result;
    std::optional<RecordError> error;
};
ComputeOutcome ComputeRecord(const Record& record, const RecordStandard& standard);

// The combination of JJF 1059.1: uc = √Σ ui², νeff by Welch-Satterthwaite, k = t95(νeff) (νeff
// rounded down) when asked, else 2; U = k uc.
void Combine(PointResult& point, bool welch);

// Student's t for 95 % at ν degrees of freedom (0: infinitely many), as JJF 1059.1's table.
double Student95(double freedom);

}  // namespace fendu::table
