// A table from a calibrated sensor's own function (--sensor FILE): the sensor file read through
// the run's files, its cells from OwnSignal and OwnCelsius (fendu/sensor.h) rounded once at the
// table's places or those of --places, within the sensor's validity range, and its name in the
// title. The nominal type of the file gives the units, the steps and the tolerance classes; an
// SPRT, which has none, takes a resistance thermometer's steps and no class.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "entries.h"
#include "fendu/fixed_point.h"
#include "graduation.h"
#include "run.h"

namespace fendu::table {

// --sensor: reads the file into table.own and sets the table's type to the sensor's nominal one;
// refuses a file that cannot be read or used, the options that do not apply, and a bad --places.
Refusal SetSensor(const Arguments& args, const Say& say, Files* files, Table& table);

// --at with --sensor: the entry exactly (temperatures to 0.0001 ℃, readings to 0.000001 mV or
// Ω) within the sensor's range, in table.exact_entry.
Refusal SetOwnValueEntry(const Arguments& args, const Say& say, Table& table);

// The cell of grid point n at the table's decimals from the sensor's own function: the signal at
// 3 places (or table.places) forward, the temperature at 2 (or table.places) reverse; none
// outside the validity range.
std::optional<FixedPoint> OwnCellValue(const Table& table, std::int64_t n);
// The value --at prints for table.exact_entry; none where the function gives none.
std::optional<FixedPoint> OwnExactValue(const Table& table);

// The grid points at that many decimals the sensor gives a value for.
Span OwnSpan(const Table& table, Direction direction, int decimals);

// dE/dt or dR/dt of the sensor's function at t ℃ (0 outside its range).
double OwnSlope(const Table& table, double celsius);

// What the title names: "Pt100", "SPRT"; and the functions, "sensor SPR-1234, certificate
// T-2026-0815 of 2026-11-03" ("传感器 SPR-1234，证书 T-2026-0815（2026-11-03）").
std::string TypeName(const Table& table);
std::string OwnFunctionsText(const Table& table, Language language);

}  // namespace fendu::table
