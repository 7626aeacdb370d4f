// The thermocouple tables: for every type its rows of temperature to EMF and of EMF to
// temperature, as constant data in the order the rows are tested. Private to the core.
#pragma once

#include <array>

#include "fendu/catalogue.h"
#include "inverse.h"
#include "rows.h"

namespace fendu {

// clang-format off

// Temperature (whole degrees Celsius) to EMF: 33 rows.
inline constexpr Row kTypeSForward[] = {
    {1, Bound::None(), Bound::Open(630.74), {0, 5.399578, 0.01251977, -2.244822e-05, 2.845216e-08, -2.244058e-11, 8.505417e-15}, kTypeSToMicrovolts},
    {2, Bound::Closed(630.74), Bound::Open(1130), {-298.2448, 8.237553, 0.001645391, 0, 0, 0, 0}, kTypeSToMicrovolts},
    {3, Bound::Closed(1130), Bound::Open(1465), {1.8490075, 0.0021845, 7.3816e-06, -1.8247e-09, 0, 0, 0}, kTypeSToMillivolts},
    {4, Bound::Closed(1465), Bound::None(), {-16.01385974, 0.0375605772, -1.597835e-05, 3.318903e-09, 0, 0, 0}, kTypeSToMillivolts},
};

inline constexpr Row kTypeRForward[] = {
    {1, Bound::None(), Bound::Open(40), {2.77777777777102e-05, 0.00529722222222221, 1.42222222222218e-05, -2.22222222222268e-08}, kCelsiusToMillivolts},
    {2, Bound::Closed(40), Bound::Open(650), {-0.0235368000000001, 0.00609699333333334, 7.68599999999998e-06, -3.75833333333331e-09}, kCelsiusToMillivolts},
    {3, Bound::Closed(650), Bound::Open(1100), {-0.275699999999998, 0.00810799999999999, 2.89555555555557e-06, -2.22222222222228e-10}, kCelsiusToMillivolts},
    {4, Bound::Closed(1100), Bound::Open(1550), {1.476600000001, 0.0028868333333309, 8.07500000000196e-06, -1.93333333333386e-09}, kCelsiusToMillivolts},
    {5, Bound::Closed(1550), Bound::Closed(1775.1), {51.2931666666607, -0.089818999999989, 6.55433333333266e-05, -1.37999999999986e-08}, kCelsiusToMillivolts},
};

inline constexpr Row kTypeBForward[] = {
    {1, Bound::Open(50), Bound::Open(200), {-6.93889390390723e-18, -0.000256666666666667, 6e-06, -1.33333333333335e-09}, kCelsiusToMillivolts},
    {2, Bound::Closed(200), Bound::Open(500), {-0.00299999999999892, -0.000218333333333344, 5.75000000000003e-06, -6.66666666666698e-10}, kCelsiusToMillivolts},
    {3, Bound::Closed(500), Bound::Open(1000), {0.00637499999999899, -0.000301666666666664, 5.9625e-06, -8.33333333333333e-10}, kCelsiusToMillivolts},
    {4, Bound::Closed(1000), Bound::Open(1400), {1.27000000000057, -0.00356333333333469, 8.80000000000108e-06, -1.66666666666695e-09}, kCelsiusToMillivolts},
    {5, Bound::Closed(1400), Bound::Closed(1820), {4.81196296296259, -0.0108840476190469, 1.38515873015869e-05, -2.83068783068774e-09}, kCelsiusToMillivolts},
};

inline constexpr Row kTypeKForward[] = {
    {1, Bound::Closed(-150), Bound::Open(30), {0.000457592560833849, 0.039486259265611, 2.85590426646835e-05, -1.07662112464053e-07}, kCelsiusToMillivolts},
    {2, Bound::Closed(30), Bound::Open(145), {0.000727729072398839, 0.0393833196011504, 2.67484761970061e-05, -1.1130617748265e-07}, kCelsiusToMillivolts},
    {3, Bound::Closed(145), Bound::Open(710), {0.439875820310317, 0.036346198761789, 1.18210143821317e-05, -7.41693981845543e-09}, kCelsiusToMillivolts},
    {4, Bound::Closed(710), Bound::Open(1170), {-2.57400696554797, 0.0483802672685643, -4.14116859240441e-06, -3.96183219104784e-10}, kCelsiusToMillivolts},
    {5, Bound::Closed(1170), Bound::Closed(1372), {-11.6919999999876, 0.0681933333333038, -1.79999999999765e-05, 2.66666666666045e-09}, kCelsiusToMillivolts},
};

inline constexpr Row kTypeNForward[] = {
    {1, Bound::Closed(-200), Bound::Open(100), {0, 0.0266666666666667, 1.835e-05, -7.61666666666667e-08}, kCelsiusToMillivolts},
    {2, Bound::Closed(100), Bound::Closed(700), {-0.0482499999999959, 0.0263925, 1.9275e-05, -9.75000000000004e-09}, kCelsiusToMillivolts},
    {3, Bound::Open(700), Bound::Closed(1372), {-1.59612499999993, 0.0337137499999997, 7.51250000000029e-06, -3.3750000000001e-09}, kCelsiusToMillivolts},
};

inline constexpr Row kTypeEForward[] = {
    {1, Bound::Closed(-270), Bound::Open(0), {1.77635683940025e-15, 0.0577759259259259, 3.87654320987656e-05, -1.49291266575217e-07}, kCelsiusToMillivolts},
    {2, Bound::Closed(0), Bound::Closed(300), {0, 0.058375, 5.26499999999996e-05, -4.49999999999993e-08}, kCelsiusToMillivolts},
    {3, Bound::Open(300), Bound::Closed(600), {-0.599999999999991, 0.064485, 3.14500000000001e-05, -2e-08}, kCelsiusToMillivolts},
    {4, Bound::Open(600), Bound::Closed(1000), {-3.39964957264949, 0.0789749287749286, 6.49572649572652e-06, -5.69800569800564e-09}, kCelsiusToMillivolts},
};

inline constexpr Row kTypeJForward[] = {
    {1, Bound::Closed(-210), Bound::Open(0), {0, 0.0498833333333333, 1.82653061224489e-05, -1.70068027210884e-07}, kCelsiusToMillivolts},
    {2, Bound::Closed(0), Bound::Closed(300), {0, 0.0508083333333334, 2.21999999999998e-05, -3.38333333333329e-08}, kCelsiusToMillivolts},
    {3, Bound::Open(300), Bound::Closed(900), {0.261437499999982, 0.0535256250000001, -1.99375000000023e-06, 6.93750000000013e-09}, kCelsiusToMillivolts},
    {4, Bound::Open(900), Bound::Closed(1200), {-39.7069999999989, 0.162509999999997, -9.13499999999969e-05, 2.6499999999999e-08}, kCelsiusToMillivolts},
};

inline constexpr Row kTypeTForward[] = {
    {1, Bound::Closed(-270), Bound::Open(0), {0, 0.0384611111111111, 4.06790123456791e-05, -5.89849108367625e-08}, kCelsiusToMillivolts},
    {2, Bound::Closed(0), Bound::Closed(200), {0, 0.0384539194139194, 4.67017268445844e-05, -3.38566195709064e-08}, kCelsiusToMillivolts},
    {3, Bound::Open(200), Bound::Closed(400), {-0.142216640502277, 0.0404123600209306, 3.70792778649951e-05, -1.69283097854559e-08}, kCelsiusToMillivolts},
};

// clang-format on

// Where B's first forward row is lowest, about 21.54 degrees: its slope c1 + 2 c2 t + 3 c3 t^2,
// rising from 0 to 50 degrees, goes through 0 there. B's inverse searches from here up, where the
// row rises.
inline constexpr double kTcBFirstRowLowest = [] {
    const auto slope = [](double t) {
        const std::array<double, 7>& c = kTypeBForward[0].c;
        return c[1] + 2 * c[2] * t + 3 * c[3] * t * t;
    };
    return BisectIncreasing(slope, 0.0, 50.0, 0.0);
}();
static_assert(kTcBFirstRowLowest > 21.5 && kTcBFirstRowLowest < 21.6);

// The reverse rows that invert their type's forward rows, and the temperatures they search.
inline constexpr Inverse kTypeBInverse{
    kTypeBForward, {kTcBFirstRowLowest, 500}, TypeData(TcType::B).temperature};
inline constexpr Inverse kTypeNInverse{kTypeNForward, {-200, 700}, TypeData(TcType::N).temperature};
inline constexpr Inverse kTypeEInverse{kTypeEForward, {-270, 0}, TypeData(TcType::E).temperature};
inline constexpr Inverse kTypeTInverse{kTypeTForward, {-270, 0}, TypeData(TcType::T).temperature};

// clang-format off

// EMF in millivolts to temperature in degrees Celsius: 42 rows, cubics in E, except the first row
// of B, N, E and T. Those four invert their type's forward rows instead (kInverseOfForward), over
// the temperatures of their search span: E and T from -270 to 0 degrees, N from -200 to 700, B
// from where its first forward row is lowest to 500. A single cubic there would stray from the
// forward table by several degrees over a strongly curved stretch.
inline constexpr Row kTypeSReverse[] = {
    {1, Bound::Closed(-0.236), Bound::Closed(0), {0.0629803560072862, 185.291851801793, -78.4006957055407, 149.685016996658}, kMillivoltsToCelsius},
    {2, Bound::Open(0), Bound::Closed(0.645), {0.0902270838377605, 182.238669673273, -56.9284140950091, 22.2251859851567}, kMillivoltsToCelsius, Rule::kPolynomialPlusTenth},
    {3, Bound::Open(0.645), Bound::Closed(1.44), {1.12446115049167, 170.184105648501, -29.7411762378175, 5.18044824999773}, kMillivoltsToCelsius},
    {4, Bound::Open(1.44), Bound::Closed(2.323), {10.8584054636497, 146.997715291139, -12.8335866550897, 1.34888417343551}, kMillivoltsToCelsius},
    {5, Bound::Open(2.323), Bound::Closed(5.648), {28.7682896323391, 125.798710348981, -4.41474567880393, 0.233882373225589}, kMillivoltsToCelsius},
    {6, Bound::Open(5.648), Bound::Closed(8.225), {55.1364678745945, 110.532710570377, -1.20935238910765, -0.00437082191570801}, kMillivoltsToCelsius},
    {7, Bound::Open(8.225), Bound::Closed(12.55), {9.3530498375778, 126.804950377603, -3.15545804040972, 0.073913978142458}, kMillivoltsToCelsius},
    {8, Bound::Open(12.55), Bound::Closed(16.116), {-188.292468260211, 170.246503589216, -6.3531920920409, 0.152958253737563}, kMillivoltsToCelsius},
    {9, Bound::Open(16.116), Bound::Closed(19.168), {765.156129886646, -19.391546769077, 6.21556895234076, -0.124693976514192}, kMillivoltsToCelsius},
};

inline constexpr Row kTypeRReverse[] = {
    {1, Bound::Closed(-0.227), Bound::Open(0.054), {0.0555888111841953, 192.245832187956, -46.4711892550589, 355.236281782844}, kMillivoltsToCelsius},
    {2, Bound::Closed(0.054), Bound::Open(1.558), {0.533190902111754, 177.588610669249, -42.6927542941141, 9.62882481356214}, kMillivoltsToCelsius},
    {3, Bound::Closed(1.558), Bound::Open(3.512), {18.3930182563147, 136.239605538993, -9.677997436979, 0.750350108137922}, kMillivoltsToCelsius},
    {4, Bound::Closed(3.512), Bound::Open(5.697), {49.2818633391659, 110.088234746946, -2.18644430707332, 0.0243821740927448}, kMillivoltsToCelsius},
    {5, Bound::Closed(5.697), Bound::Open(8.073), {56.8024137655877, 107.414289122831, -1.95701632441528, 0.0258242830003273}, kMillivoltsToCelsius},
    {6, Bound::Closed(8.073), Bound::Open(10.638), {33.0577058073092, 116.091752352076, -3.02212881072796, 0.0697446950605028}, kMillivoltsToCelsius},
    {7, Bound::Closed(10.638), Bound::Open(14.77), {38.3002077619853, 114.030087325653, -2.7550254152722, 0.058499461184579}, kMillivoltsToCelsius},
    {8, Bound::Closed(14.77), Bound::Open(18.988), {50.8973031223895, 110.681622032578, -2.48293644401943, 0.0515173274472534}, kMillivoltsToCelsius},
    {9, Bound::Closed(18.988), Bound::Closed(21.192), {-3515.88443898132, 666.84825816875, -31.3824665954715, 0.551932154705221}, kMillivoltsToCelsius},
};

inline constexpr Row kTypeBReverse[] = {
    {1, Bound::Closed(0.001), Bound::Open(0.431), {}, kMillivoltsToCelsius, Rule::kInverseOfForward, &kTypeBInverse},
    {2, Bound::Closed(0.431), Bound::Open(1.792), {141.7347494395, 423.838260835108, -143.303857619447, 27.6186039041916}, kMillivoltsToCelsius},
    {3, Bound::Closed(1.792), Bound::Open(3.597), {233.993303136017, 248.135413682657, -28.0678895804452, 1.99518101387744}, kMillivoltsToCelsius},
    {4, Bound::Closed(3.597), Bound::Open(8.397), {333.779605091326, 172.839873138108, -8.71739886671397, 0.303248961047283}, kMillivoltsToCelsius},
    {5, Bound::Closed(8.397), Bound::Closed(13.82), {402.656409496679, 145.931220700179, -5.18945780035202, 0.148404566006284}, kMillivoltsToCelsius},
};

inline constexpr Row kTypeKReverse[] = {
    {1, Bound::Closed(-4.917), Bound::Closed(0), {0.0240434213328884, 26.2710639708619, 0.356858832334914, 0.247960236279177}, kMillivoltsToCelsius},
    {2, Bound::Open(0), Bound::Closed(14.292), {3.53015791911179, 22.3766403730334, 0.327280085110536, -0.0137662174733864}, kMillivoltsToCelsius},
    {3, Bound::Open(14.292), Bound::Closed(39.31), {-9.75175320752217, 26.9540182710066, -0.159263782257642, 0.00241713450259912}, kMillivoltsToCelsius},
    {4, Bound::Open(39.31), Bound::Closed(54.873), {-182.989244812139, 37.6538961397386, -0.363400918601874, 0.00352901531444244}, kMillivoltsToCelsius},
};

inline constexpr Row kTypeNReverse[] = {
    {1, Bound::Closed(-3.99), Bound::Closed(2.774), {}, kMillivoltsToCelsius, Rule::kInverseOfForward, &kTypeNInverse},
    {2, Bound::Open(2.774), Bound::Closed(24.527), {5.87802617923535, 35.1550829350514, -0.46228602109939, 0.00745332968339824}, kMillivoltsToCelsius},
    {3, Bound::Open(24.527), Bound::Closed(39.31), {51.371218106474, 28.2589197134898, -0.107759248310438, 0.00137903546678839}, kMillivoltsToCelsius},
    {4, Bound::Open(39.31), Bound::Closed(50.084), {13.4662321482938, 31.3109829720849, -0.190417975976889, 0.00213239808966014}, kMillivoltsToCelsius},
};

inline constexpr Row kTypeEReverse[] = {
    {1, Bound::Closed(-9.835), Bound::Closed(0), {}, kMillivoltsToCelsius, Rule::kInverseOfForward, &kTypeEInverse},
    {2, Bound::Open(0), Bound::Closed(21.036), {0, 16.9110249772223, -0.191510745726673, 0.00311597749221165}, kMillivoltsToCelsius},
    {3, Bound::Open(21.036), Bound::Closed(45.093), {14.0168933922739, 14.5880397290788, -0.0575991657792931, 0.000493892248601194}, kMillivoltsToCelsius},
    {4, Bound::Open(45.093), Bound::Closed(76.373), {35.7876286789812, 12.9952016731249, -0.0191657752204451, 0.000187488341387126}, kMillivoltsToCelsius},
};

inline constexpr Row kTypeJReverse[] = {
    {1, Bound::Closed(-8.095), Bound::Closed(0), {0, 23.2183068092823, 1.40123081267386, 0.214662069031554}, kMillivoltsToCelsius},
    {2, Bound::Open(0), Bound::Closed(16.327), {0, 19.6134977060946, -0.141658862128556, 0.00402833975124123}, kMillivoltsToCelsius},
    {3, Bound::Open(16.327), Bound::Closed(51.877), {-10.7325989595108, 19.4836906487777, -0.0233174071113501, -0.000266956422527221}, kMillivoltsToCelsius},
    {4, Bound::Open(51.877), Bound::Closed(69.553), {606.187627900869, -10.1352486841583, 0.410425019548991, -0.00204098106792596}, kMillivoltsToCelsius},
};

inline constexpr Row kTypeTReverse[] = {
    {1, Bound::Closed(-6.258), Bound::Closed(0), {}, kMillivoltsToCelsius, Rule::kInverseOfForward, &kTypeTInverse},
    {2, Bound::Open(0), Bound::Closed(9.288), {0, 25.7402098321413, -0.632799430332946, 0.0193630638502267}, kMillivoltsToCelsius},
    {3, Bound::Open(9.288), Bound::Closed(20.872), {9.30900209134268, 22.5527689168355, -0.244930119851635, 0.00293324285734567}, kMillivoltsToCelsius},
};

// clang-format on

}  // namespace fendu
