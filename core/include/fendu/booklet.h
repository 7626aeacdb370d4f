// The booklet's forward function before any cut: what its rows give at t degrees, for a
// tolerance in the sensor's unit and a deviation in degrees, beside the cut texts of the boxes
// (fendu/boxes.h).
#pragma once

#include "fendu/catalogue.h"

namespace fendu {

// Millivolts or ohms at t degrees from the type's forward rows, uncut (S's microvolt rows in
// millivolts); beyond the rows, the nearer outer row extended.
double BookletUncutValue(const Sensor& sensor, double t);

// The slope of the same row at t, in millivolts or ohms per degree.
double BookletSlope(const Sensor& sensor, double t);

}  // namespace fendu
