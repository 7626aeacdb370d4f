// --fit: a sensor's own coefficients from its calibration points (fendu/fit.h), printed as the
// fit report (fit_report.h), and with --output the fitted sensor as a sensor file. TYPE names what
// is fitted: a platinum resistance thermometer (Pt10, Pt100, Pt500, Pt800, Pt1000: R0, A, B, C),
// SPRT (with --rtp and --subrange: the subrange's deviation coefficients) or a thermocouple
// letter (with --deviation: its deviation function).
#pragma once

#include <string>

#include "entries.h"
#include "run.h"

namespace fendu::table {

// Whether the command line asks for a fit.
bool FitAsked(const Arguments& args);

// --rtp, --subrange, --deviation and --output given without a fit: the refusal; empty otherwise.
Refusal FitOnlyOptions(const Arguments& args, const Say& say);

struct FitAnswer {
    Refusal problem;          // the fit refused, or its points
    std::string report;       // the fit report
    std::string output_path;  // --output, or empty
    std::string sensor_file;  // the fitted sensor's file, to write there
};

// The fit the arguments ask for; the points of --fit-file read through `files`.
FitAnswer Fit(const Arguments& args, const Say& say, Files* files);

}  // namespace fendu::table
