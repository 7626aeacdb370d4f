// ITS-90 for the standard platinum resistance thermometer (SPRT): the reference functions
// Wr(T90), their inverses, the deviation functions W - Wr of the subranges, and one thermometer's
// own function from its R(0.01 ℃) and the deviation coefficients of one subrange.
//
// The source is the ITS-90 text (Preston-Thomas, Metrologia 27, 3-10 (1990); its tables as
// reproduced at its-90.com/tables.html and its-90.com/table5.html): the reference functions
// (9a) below 273.16 K and (10a) from 0 ℃, with the constants A0..A12 and C0..C9 of its Table 4,
// and the deviation functions of its section 3.3 (Table 5). The inverse approximations (9b) and
// (10b) with B0..B15 and D0..D9 only start Newton's method on (9a) and (10a), so that both
// directions are one function.
//
// Every value is computed in double-double arithmetic built from IEEE double operations only
// (no long double, no C library exp or log), so the printed digits are the same on x86-64 and on
// wasm32.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace fendu::its90 {

// The subranges of ITS-90 section 3.3 an SPRT is calibrated in.
enum class Subrange {
    k3_3_1_3,  // 83.8058 K (-189.3442 ℃) .. 273.16 K: a4, b4
    k3_3_2,    // 0 ℃ .. 961.78 ℃: a6, b6, c6, d
    k3_3_2_1,  // 0 ℃ .. 660.323 ℃: a7, b7, c7
    k3_3_2_2,  // 0 ℃ .. 419.527 ℃: a8, b8
    k3_3_2_3,  // 0 ℃ .. 231.928 ℃: a9, b9
    k3_3_2_4,  // 0 ℃ .. 156.5985 ℃: a10
    k3_3_2_5,  // 0 ℃ .. 29.7646 ℃: a11
    k3_3_3,    // -38.8344 ℃ .. 29.7646 ℃: a5, b5
};

inline constexpr std::array<Subrange, 8> kSubranges = {
    Subrange::k3_3_1_3, Subrange::k3_3_2,   Subrange::k3_3_2_1, Subrange::k3_3_2_2,
    Subrange::k3_3_2_3, Subrange::k3_3_2_4, Subrange::k3_3_2_5, Subrange::k3_3_3};

struct SubrangeInfo {
    std::string_view name;  // "3.3.2.1", as the ITS-90 text numbers its sections
    double lowest;          // ℃, both ends included
    double highest;
    int count;                              // coefficients: 1 .. 4
    std::array<std::string_view, 4> names;  // "a7", "b7", "c7"; "a6", "b6", "c6", "d"
    std::string_view fixed_points;          // the calibration points of Table 5, in words
};

const SubrangeInfo& SubrangeData(Subrange subrange);
// "3.3.2.1" to its subrange; none for any other text.
std::optional<Subrange> FindSubrange(std::string_view name);

// Limits of the two reference functions here, in ℃: (9a) from 13.8033 K up to 0.01 ℃, (10a)
// from 0 ℃ to 961.78 ℃; (9a) is taken below 0.01 ℃, (10a) from 0.01 ℃.
inline constexpr double kLowest = -259.3467;  // 13.8033 K
inline constexpr double kHighest = 961.78;

// Wr(T90) at t90 ℃; none outside [kLowest, kHighest].
std::optional<double> Wr(double t90);
// dWr/dt90 per ℃.
std::optional<double> WrSlope(double t90);
// The t90 where Wr(t90) = wr, solved from (9a) or (10a) to below 1e-12 ℃; none where no t90 in
// [kLowest, kHighest] solves it.
std::optional<double> T90(double wr);
// The inverse approximations (9b) and (10b) themselves (the start of T90); none outside their
// ranges of Wr.
std::optional<double> T90Approximation(double wr);

// One subrange's deviation coefficients in the order of SubrangeInfo::names; the unused ones 0.
struct Deviation {
    Subrange subrange = Subrange::k3_3_2_2;
    std::array<double, 4> c = {};
};

// W - Wr as the subrange's deviation function of W (ITS-90 eq. (12) and Table 5). For 3.3.2 the
// term d [W - W(660.323 ℃)]² applies above W(660.323 ℃) only.
double DeltaW(const Deviation& deviation, double w);

// An SPRT: its resistance at the triple point of water and one subrange's coefficients.
struct Sprt {
    double rtp = 25.5;  // R(0.01 ℃), ohms
    Deviation deviation;
};

// W(t90) of the thermometer: the W where W - ΔW(W) = Wr(t90); none outside the subrange.
std::optional<double> W(const Sprt& sprt, double t90);
// R(t90) = W(t90) R(0.01 ℃), and t90 for a resistance; none outside the subrange.
std::optional<double> Resistance(const Sprt& sprt, double t90);
std::optional<double> Celsius(const Sprt& sprt, double ohms);
// dR/dt90 per ℃.
std::optional<double> ResistanceSlope(const Sprt& sprt, double t90);

}  // namespace fendu::its90
