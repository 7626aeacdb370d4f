// Converts one entry in each box, one typed into the window model and two standard values through
// the installed library; exits 0 when the texts are right.
#include <fendu/boxes.h>
#include <fendu/catalogue.h>
#include <fendu/number_text.h>
#include <fendu/standard.h>
#include <fendu/window.h>

#include <cstdio>
#include <string>

namespace {

std::string Last(const fendu::BoxUpdate& update) {
    return update.kind == fendu::BoxUpdate::Kind::kWrite ? update.writes.back().text : "?";
}

}  // namespace

int main() {
    fendu::Window window;
    window.Start();
    window.TcChosen(fendu::TcType::K, std::nullopt);
    const fendu::Effects typed =
        window.TextChanged(fendu::Box::kTcCelsius, "100", fendu::Box::kTcCelsius);
    const bool ok =
        !typed.empty() && typed.front().text == "4.095" && window.ResultText() == " 4.095" &&
        Last(fendu::CelsiusToEmf(fendu::TcType::K, "100")) == "4.095" &&
        Last(fendu::EmfToCelsius(fendu::TcType::K, "4.096")) == "99.72" &&
        Last(fendu::CelsiusToOhms(fendu::RtdType::Pt100, "100")) == "138.510" &&
        Last(fendu::OhmsToCelsius(fendu::RtdType::Pt100, "")) == "-200.000" &&
        fendu::CelsiusToEmf(fendu::TcType::K, "1400").kind == fendu::BoxUpdate::Kind::kOutOfRange &&
        fendu::FormatWithPattern(fendu::GeneralText(0.5), fendu::Pattern::kHundredths) == "0.50" &&
        fendu::kTcTypeInfo[3].name == "K" && fendu::IsNumeric("1e3") &&
        fendu::StandardSignalThousandths(fendu::TcType::J, 35000, 2500) == 17813 &&
        fendu::HundredthsText(*fendu::StandardCelsiusHundredths(fendu::RtdType::Pt100, 138510)) ==
            "100.01";
    std::puts(ok ? "consumer: ok" : "consumer: wrong results");
    return ok ? 0 : 1;
}
