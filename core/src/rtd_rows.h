// The resistance-thermometer tables: for every type its rows of temperature to resistance and of
// resistance to temperature, as constant data in the order the rows are tested. Private to the
// core.
#pragma once

#include "fendu/catalogue.h"
#include "rows.h"

namespace fendu {

// clang-format off

// Temperature in degrees Celsius to resistance in ohms: 25 rows.
inline constexpr Row kPt10Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(0), {10, 0.0566007497411296, 0.000319347078587376, 1.30671664940864e-06}, kCelsiusToOhms},
    {2, Bound::Open(0), Bound::Open(300), {9.99952380952381, 0.0391074603174602, -5.99047619047506e-06, 6.34920634916454e-10}, kCelsiusToOhms},
    {3, Bound::Closed(300), Bound::Open(650), {10.013, 0.0389866666666669, -5.55000000000053e-06, -1.66666666666319e-10}, kCelsiusToOhms},
    {4, Bound::Closed(650), Bound::Closed(850), {10.6489705882363, 0.0364147198879509, -2.12941176470001e-06, -1.65266106442847e-09}, kCelsiusToOhms},
};

inline constexpr Row kPt100Forward[] = {
    {1, Bound::Closed(-200), Bound::Open(0), {100.001, 0.391534523809524, -3.75416666666667e-05, 2.08928571428571e-07}, kCelsiusToOhms},
    {2, Bound::Closed(0), Bound::Closed(300), {100, 0.3909, -5.79999999999973e-05, -6.05980555216471e-21}, kCelsiusToOhms},
    {3, Bound::Open(300), Bound::Closed(500), {99.6119523809506, 0.393847117794501, -6.53508771930227e-05, 6.26566416043593e-09}, kCelsiusToOhms},
    {4, Bound::Open(500), Bound::Closed(660), {99.9299999999872, 0.391100000000069, -5.80000000001236e-05, 7.27176666259766e-20}, kCelsiusToOhms},
};

inline constexpr Row kPt1000Forward[] = {
    {1, Bound::Closed(-200), Bound::Open(0), {1000, 3.91651282051282, -0.000360643642072201, 2.13396127681846e-06}, kCelsiusToOhms},
    {2, Bound::Closed(0), Bound::Closed(150), {1000, 3.90815311355311, -0.000575949764521002, 4.18628989931686e-09}, kCelsiusToOhms},
    {3, Bound::Closed(150), Bound::Closed(760), {1000.02, 3.90808333333334, -0.000576750000000015, -8.33333333308697e-10}, kCelsiusToOhms},
};

inline constexpr Row kCu10Forward[] = {
    {1, Bound::Closed(-50), Bound::Closed(0), {10.001, 0.042944761904762, 1.90476190476615e-06, 7.61904761905377e-08}, kCelsiusToOhms},
    {2, Bound::Open(0), Bound::Closed(150), {10, 0.0429066666666667, -2.40000000000032e-06, 1.33333333333348e-08}, kCelsiusToOhms},
};

inline constexpr Row kCu50Forward[] = {
    {1, Bound::Closed(-50), Bound::Closed(150), {50, 0.214442666666667, -1.10400000000014e-05, 6.61333333333629e-08}, kCelsiusToOhms},
};

inline constexpr Row kCu100Forward[] = {
    {1, Bound::Closed(-50), Bound::Closed(150), {100, 0.428949333333334, -2.14399999999992e-05, 1.19466666666648e-07}, kCelsiusToOhms},
};

inline constexpr Row kBA1Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(100), {46, 0.182155, -2.88000000000006e-05, 5.84999999999961e-08}, kCelsiusToOhms},
    {2, Bound::Closed(100), Bound::Closed(650), {46.0007159090909, 0.182539772727273, -2.68670454545472e-05, -2.27272727256489e-11}, kCelsiusToOhms},
};

inline constexpr Row kBA2Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(0), {100, 0.397662271062271, -3.67268445839864e-05, 2.1480900052329e-07}, kCelsiusToOhms},
    {2, Bound::Closed(0), Bound::Closed(650), {100, 0.3968425, -5.84624999999983e-05, -1.49011611938477e-21}, kCelsiusToOhms},
};

inline constexpr Row kG53Forward[] = {
    {1, Bound::Closed(-50), Bound::Closed(50), {53, 0.227353333333333, -1.15999999999995e-05, 5.86666666666982e-08}, kCelsiusToOhms},
    {2, Bound::Closed(50), Bound::Closed(150), {52.9964285714285, 0.227449761904765, -1.26190476190858e-05, 6.90476190477503e-08}, kCelsiusToOhms},
};

inline constexpr Row kPt500Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(0), {500, 1.95823443223443, -0.000180588697017268, 1.06619570905286e-06}, kCelsiusToOhms},
    {2, Bound::Open(0), Bound::Closed(850), {500, 1.95415, -0.000288749999999998, -2.98023223876953e-21}, kCelsiusToOhms},
};

inline constexpr Row kPt800Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(0), {800, 3.13320549450549, -0.00028860675039249, 1.70682888540024e-06}, kCelsiusToOhms},
    {2, Bound::Open(0), Bound::Closed(850), {800, 3.12664, -0.000461999999999991, -7.94728597005208e-21}, kCelsiusToOhms},
};

// clang-format on

// BA1 segment 2 inverts BA1's forward rows from 99 to 651 degrees, so that both ends of the
// segment have a root (the root for 153.294 ohms lies a little above 650 and is clamped to it).
inline constexpr Inverse kBA1Inverse{kBA1Forward, {99, 651}, TypeData(RtdType::BA1).temperature};

// clang-format off

// Resistance in ohms to temperature in degrees Celsius: 21 rows, cubics in R, except BA1 segment 2.
inline constexpr Row kPt10Reverse[] = {
    {1, Bound::Open(0), Bound::Closed(10), {-242.094328919361, 22.2674785184924, 0.25457656293901, -0.00603811255946385}, kOhmsToCelsius},
    {2, Bound::Open(10), Bound::Closed(39.048), {-246.737397862849, 23.8531245717853, 0.0742642413121782, 0.000790330882710786}, kOhmsToCelsius},
};

inline constexpr Row kPt100Reverse[] = {
    {1, Bound::Closed(18.52), Bound::Open(100), {-242.122161847145, 2.23113374777025, 0.0024361148737526, -5.35236166740612e-06}, kOhmsToCelsius},
    {2, Bound::Closed(100), Bound::Closed(332.791), {-247.204961639428, 2.39487177657946, 0.000679104634184795, 9.26737639633362e-07}, kOhmsToCelsius},
};

inline constexpr Row kPt1000Reverse[] = {
    {1, Bound::Closed(185.2), Bound::Open(1000), {-242.070335877359, 0.222692391126386, 2.52125949228855e-05, -5.83465017191313e-09}, kOhmsToCelsius},
    {2, Bound::Closed(1000), Bound::Closed(3636.666), {-247.277250588464, 0.23957827427883, 6.78028162990922e-06, 9.18694679724857e-10}, kOhmsToCelsius},
};

inline constexpr Row kCu10Reverse[] = {
    {1, Bound::Closed(7.848), Bound::Closed(16.427), {-226.58509646139, 21.6328864501193, 0.139778406340891, -0.00372160867389126}, kOhmsToCelsius},
};

inline constexpr Row kCu50Reverse[] = {
    {1, Bound::Closed(39.242), Bound::Closed(116.427), {-226.541356984027, 4.32159109741985, 0.00572179657518335, -3.07415145993922e-05}, kOhmsToCelsius},
};

inline constexpr Row kCu100Reverse[] = {
    {1, Bound::Closed(78.484), Bound::Closed(164.27), {-226.961765841071, 2.17330029553174, 0.00130993122629468, -3.46757597504927e-06}, kOhmsToCelsius},
};

inline constexpr Row kBA1Reverse[] = {
    {1, Bound::Closed(7.949), Bound::Closed(63.986), {-238.731882419763, 4.78510787650211, 0.0114601111292895, -5.78683636980256e-05}, kOhmsToCelsius},
    {2, Bound::Closed(63.986), Bound::Closed(153.294), {}, kOhmsToCelsius, Rule::kInverseOfForward, &kBA1Inverse},
};

inline constexpr Row kBA2Reverse[] = {
    {1, Bound::Closed(17.28), Bound::Closed(100), {-238.73657333427, 2.20159098263896, 0.00241791101690479, -5.60163509867378e-06}, kOhmsToCelsius},
    {2, Bound::Closed(100), Bound::Closed(333.247), {-244.64543899632, 2.38139109260964, 0.000539734787083934, 1.10898186451576e-06}, kOhmsToCelsius},
};

inline constexpr Row kG53Reverse[] = {
    {1, Bound::Closed(41.596), Bound::Closed(64.346), {-227.177516918396, 4.11441214821582, 0.00437470923052309, -2.13255584514831e-05}, kOhmsToCelsius},
    {2, Bound::Open(64.346), Bound::Closed(87.063), {-226.211185571907, 4.06765098053205, 0.00515082350664828, -2.57203959700751e-05}, kOhmsToCelsius},
};

inline constexpr Row kPt500Reverse[] = {
    {1, Bound::Closed(92.6), Bound::Closed(500), {-242.064604597882, 0.445285302170009, 0.000101308538463639, -4.72414488242593e-08}, kOhmsToCelsius},
    {2, Bound::Open(500), Bound::Open(1568.54), {-248.296816851137, 0.483238037155185, 2.20324004930707e-05, 9.35758520221629e-09}, kOhmsToCelsius},
    {3, Bound::Closed(1568.54), Bound::Closed(1952.405), {-283.796104242662, 0.553403437387206, -2.45733243162679e-05, 1.9752980819884e-08}, kOhmsToCelsius},
};

inline constexpr Row kPt800Reverse[] = {
    {1, Bound::Closed(148.16), Bound::Open(800), {-242.064324771316, 0.27830005438907, 3.95841761798876e-05, -1.15421708888049e-08}, kOhmsToCelsius},
    {2, Bound::Closed(800), Bound::Closed(2509.664), {-248.296816851137, 0.302023773221991, 8.60640644260595e-06, 2.28456669975978e-09}, kOhmsToCelsius},
    {3, Bound::Open(2509.664), Bound::Closed(3123.849), {-283.765838703044, 0.345822807011443, -9.57566885989156e-06, 4.81930701516526e-09}, kOhmsToCelsius},
};

// clang-format on

}  // namespace fendu
