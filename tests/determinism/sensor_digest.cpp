// The determinism digest of a sensor's own functions (fendu/sensor.h, fendu/fit.h): one FNV-1a 64
// digest of the rounded values of a Pt100 with its own CVD coefficients, an SPRT in each ITS-90
// subrange and a type S thermocouple with its deviations, both ways, and of the bits of fitted
// coefficients. Every build prints the same, whatever its long double and libm (x86-64 and
// wasm32), as the functions compute in double-double from IEEE double operations only.
//
//   fendu_sensor_digest            prints "<digest> <records>"
//   fendu_sensor_digest --dump     prints every record instead, one a line
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "digest_record.h"
#include "fendu/fit.h"
#include "fendu/sensor.h"

namespace {

using fendu::determinism::Digest;

std::string Text(const std::optional<std::int64_t>& v) { return v ? std::to_string(*v) : "none"; }

std::string Bits(double x) { return std::to_string(std::bit_cast<std::uint64_t>(x)); }

// Forward every 0.37 ℃ at 3 and 5 places, and reverse for the signal rounded to 6 places, at 2
// and 4 places of a degree, over the validity range and a step beyond it.
void Grid(Digest& digest, const char* name, const fendu::OwnSensor& s) {
    const auto lo = static_cast<std::int64_t>(s.lowest * 100) - 37;
    const auto hi = static_cast<std::int64_t>(s.highest * 100) + 37;
    for (std::int64_t t = lo; t <= hi; t += 37) {
        const auto e3 = fendu::OwnSignal(s, {t, 2}, 3);
        const auto e6 = fendu::OwnSignal(s, {t, 2}, 6);
        std::string line = std::string(name) + " " + std::to_string(t) + " " + Text(e3) + " " +
                           Text(fendu::OwnSignal(s, {t, 2}, 5)) + " " + Text(e6);
        if (e6) {
            line += " " + Text(fendu::OwnCelsius(s, {*e6, 6}, 2)) + " " +
                    Text(fendu::OwnCelsius(s, {*e6, 6}, 4));
        }
        digest.Record(line + "\n");
    }
}

void Run(Digest& digest) {
    using fendu::CalibrationPoint;
    fendu::OwnSensor pt;
    pt.function = fendu::Cvd{100.0402, 3.9071e-03, -5.8011e-07, -4.1520e-12};
    Grid(digest, "Pt100", pt);

    const std::vector<CalibrationPoint> cvd_points = {
        {-40, 84.270652}, {0, 100}, {100, 138.5055}, {200, 175.856}, {300, 212.05}};
    const auto cvd = std::get<fendu::CvdFit>(fendu::FitCvd(cvd_points)).cvd;
    digest.Record("CVD fit " + Bits(cvd.r0) + " " + Bits(cvd.a) + " " + Bits(cvd.b) + " " +
                  Bits(cvd.c) + "\n");

    for (fendu::its90::Subrange subrange : fendu::its90::kSubranges) {
        const auto& info = fendu::its90::SubrangeData(subrange);
        fendu::OwnSensor sprt;
        sprt.kind = fendu::OwnKind::kSprt;
        sprt.lowest = info.lowest;
        sprt.highest = info.highest;
        sprt.function =
            fendu::its90::Sprt{25.544261, {subrange, {-2.98e-4, -2.35e-5, 5.06e-6, 4e-5}}};
        if (info.count < 4) std::get<fendu::its90::Sprt>(sprt.function).deviation.c[3] = 0;
        Grid(digest, info.name.data(), sprt);
    }
    const std::vector<CalibrationPoint> sprt_points = {
        {231.928, 48.3428}, {419.527, 65.6082}, {660.323, 86.2177}, {156.5985, 41.4}};
    const auto sprt = std::get<fendu::SprtFit>(
        fendu::FitSprt(25.544261, fendu::its90::Subrange::k3_3_2_1, sprt_points));
    digest.Record("SPRT fit " + Bits(sprt.sprt.deviation.c[0]) + " " +
                  Bits(sprt.sprt.deviation.c[1]) + " " + Bits(sprt.sprt.deviation.c[2]) + "\n");

    const std::vector<CalibrationPoint> tc_points = {
        {419.527, 3.4493}, {660.323, 5.8624}, {1084.62, 10.5805}};
    const auto tc = std::get<fendu::TcFit>(fendu::FitThermocouple(
        fendu::TcType::S, tc_points, fendu::DeviationForm::kPolynomial, 2, true));
    fendu::OwnSensor s;
    s.kind = fendu::OwnKind::kThermocouple;
    s.nominal = fendu::TcType::S;
    s.lowest = 0;
    s.highest = 1100;
    s.function = tc.thermocouple;
    Grid(digest, "S", s);
}

}  // namespace

int main(int argc, char** argv) {
    Digest digest;
    digest.dump = argc > 1 && std::strcmp(argv[1], "--dump") == 0;
    Run(digest);
    if (!digest.dump) {
        std::printf("%016llx %llu\n", static_cast<unsigned long long>(digest.hash),
                    static_cast<unsigned long long>(digest.records));
    }
    return 0;
}
