#include "forward_rows.h"

#include "rows.h"
#include "tables.h"

namespace fendu::table {

double UncutForward(const Sensor& sensor, double t) {
    const Row& row = ForwardRowAt(TablesOf(sensor).forward, t);
    const double value = Evaluate(row, t);
    return row.form.output == Unit::kMicrovolts ? value / 1000.0 : value;
}

}  // namespace fendu::table
