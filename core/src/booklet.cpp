#include "fendu/booklet.h"

#include <cstddef>

#include "rows.h"
#include "tables.h"

namespace fendu {

double BookletUncutValue(const Sensor& sensor, double t) {
    const Row& row = ForwardRowAt(TablesOf(sensor).forward, t);
    const double value = Evaluate(row, t);
    return row.form.output == Unit::kMicrovolts ? value / 1000.0 : value;
}

double BookletSlope(const Sensor& sensor, double t) {
    const Row& row = ForwardRowAt(TablesOf(sensor).forward, t);
    // The derivative of c0 + c1 t + ... + c6 t^6, term by term.
    double slope = 0.0;
    double power = 1.0;  // t^(k - 1)
    for (std::size_t k = 1; k < row.c.size(); ++k) {
        slope += static_cast<double>(k) * row.c[k] * power;
        power *= t;
    }
    return row.form.output == Unit::kMicrovolts ? slope / 1000.0 : slope;
}

}  // namespace fendu
