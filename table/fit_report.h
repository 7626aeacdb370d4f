// The text fendu-table prints for a fit: what was fitted and how (exact or least squares), the
// coefficients named as their standard names them (IEC 60751: R0, A, B, C; ITS-90: R(0.01 ℃) and
// a7, b7, c7 ...; a thermocouple's deviation function), each to ten significant digits in a form a
// program reads back ("a7 = -1.234567890e-04"), and a line per point with its residual in the
// unit and in ℃. English or Chinese; the numbers are the same in both. A refused fit is one line.
#pragma once

#include <span>
#include <string>

#include "fendu/fit.h"
#include "vocabulary.h"

namespace fendu::table {

std::string CvdFitReport(const Fitted<CvdFit>& fit, Language language);
std::string SprtFitReport(const Fitted<SprtFit>& fit, Language language);
std::string TcFitReport(const Fitted<TcFit>& fit, Language language);

// The one-line refusal (no trailing period), e.g. "a fit of subrange 3.3.2.1 needs at least 3
// points"; `what` names the fit ("Pt100", "SPRT 3.3.2.1", "S").
std::string FitErrorText(const FitError& error, std::string_view what, Language language);

// A coefficient as the report prints it: ten significant digits, scientific ("-1.234567890e-04").
std::string CoefficientText(double value);

}  // namespace fendu::table
