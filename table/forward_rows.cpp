#include "forward_rows.h"

#include <span>

#include "segments.h"

namespace fendu::table {

double UncutForward(const Sensor& sensor, double t) {
    if (const TcType* tc = std::get_if<TcType>(&sensor)) {
        const auto millivolts = [](const TcForwardSegment& row, double x) {
            const double value = TcForwardValue(row, x);
            return row.unit == EmfUnit::kMicrovolts ? value / 1000.0 : value;
        };
        return ForwardOfRows(TcSegmentsOf(*tc).forward, t, millivolts);
    }
    return ForwardOfRows(RtdSegmentsOf(std::get<RtdType>(sensor)).forward, t, RtdForwardValue);
}

}  // namespace fendu::table
