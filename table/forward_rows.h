// The type's forward conversion before any cut, for the tolerance in the sensor's unit and for a
// deviation in degrees. This is the one place fendu-table reaches into the core's private headers.
#pragma once

#include "vocabulary.h"

namespace fendu::table {

// Millivolts or ohms at t degrees from the type's forward rows, uncut (S's microvolt rows in
// millivolts); beyond the rows, the nearer outer row extended.
double UncutForward(const Sensor& sensor, double t);

// The slope of the same row at t, in millivolts or ohms per degree.
double UncutSlope(const Sensor& sensor, double t);

}  // namespace fendu::table
