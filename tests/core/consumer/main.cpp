// Converts one value each way through the installed library; exits 0 when the texts are right.
#include <fendu/number_text.h>
#include <fendu/rtd.h>
#include <fendu/segments.h>
#include <fendu/thermocouple.h>

#include <cstdio>
#include <iterator>

int main() {
    const auto emf = fendu::TcTemperatureToEmf(fendu::TcType::K, 100.0);
    const auto answer = fendu::TcEmfToTemperature("K", "4.096", true);
    const auto ohms = fendu::RtdTemperatureToResistance(fendu::RtdType::Pt100, 100.0);
    const bool ok = !emf.out_of_range && emf.results.size() == 1 &&
                    fendu::FormatWithPattern(fendu::GeneralText(emf.results[0].value),
                                             fendu::Pattern::kThousandths) == "4.095" &&
                    answer.outcome == fendu::TcEmfOutcome::kResult && answer.temperature == 99.72 &&
                    ohms.results.size() == 1 && fendu::CutThousandths(ohms.results[0]) == 138.51 &&
                    std::size(fendu::TcForwardSegments) == 33;
    std::puts(ok ? "consumer: ok" : "consumer: wrong results");
    return ok ? 0 : 1;
}
