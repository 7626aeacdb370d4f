#include "fendu/rtd.h"

namespace fendu {

const RtdTypeInfo& RtdTypeData(RtdType) {
    static const RtdTypeInfo kInfo{"Pt100", "100.000", true, std::nullopt, -200.0,
                                   850.0,   0.0,       true, 400.0};
    return kInfo;
}
Conversion<double> RtdTemperatureToResistance(RtdType, double) { return {}; }
Conversion<double> RtdResistanceToTemperature(RtdType, double) { return {}; }

}  // namespace fendu
