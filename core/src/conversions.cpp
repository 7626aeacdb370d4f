#include "conversions.h"

#include "rows.h"
#include "tables.h"

namespace fendu {

Results Convert(const Sensor& type, Direction direction, double x) {
    Results conversion;
    if (!TypeData(type).Accepted(direction).Accepts(x)) {
        conversion.out_of_range = true;
        return conversion;
    }
    if (direction == Direction::kForward && type == Sensor(TcType::B) && x == 50.0)
        conversion.results.push_back({0.0, kBAtFiftyText});
    for (const Row& row : TablesOf(type).Rows(direction))
        if (Holds(row, x)) conversion.results.push_back({Cut(row, Evaluate(row, x)), {}});
    return conversion;
}

}  // namespace fendu
