// The segment tables of the four conversions: for every sensor type one table per direction, as
// constant data in the order the segments are tested, and how each direction evaluates a segment.
// Private to the core: the public headers answer per entry box (fendu/boxes.h).
//
// A segment is one piece of a converter's piecewise polynomial: an interval of the input whose
// bounds each carry their own inclusivity (the first or last segment of a type may test one side
// only, the type's range check bounding the other), and the coefficients c0, c1, ... of a
// polynomial in the input itself (no offset, no scaling). Every coefficient is written as the
// shortest decimal that reproduces its double; rows are never merged, rescaled or rewritten.
//
// The segments of a type are tested one after another, each on its own: at a bound that two
// neighbours share, both match, in table order.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>

#include "fendu/rtd.h"
#include "fendu/thermocouple.h"
#include "inverse.h"

namespace fendu {

// One side of a segment's interval: absent (the side is not tested), closed (the bound belongs to
// the segment) or open (it does not).
struct Bound {
    double value = 0.0;
    bool present = false;
    bool inclusive = false;

    static constexpr Bound Closed(double v) { return {v, true, true}; }
    static constexpr Bound Open(double v) { return {v, true, false}; }
    static constexpr Bound None() { return {}; }

    // Whether x lies on the segment's side of this bound when it is the lower or upper one.
    constexpr bool AdmitsFromAbove(double x) const {
        return !present || (inclusive ? x >= value : x > value);
    }
    constexpr bool AdmitsFromBelow(double x) const {
        return !present || (inclusive ? x <= value : x < value);
    }
};

// Whether the segment's interval holds x.
template <typename Segment>
constexpr bool Holds(const Segment& segment, double x) {
    return segment.lower.AdmitsFromAbove(x) && segment.upper.AdmitsFromBelow(x);
}

struct Cubic {
    double c0 = 0.0;
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
};

// Temperature to EMF. Whole degrees Celsius to a polynomial in t: millivolts, except for S1 and S2,
// which give microvolts, floored to whole microvolts before they become millivolts. The rows of
// type S carry terms up to t^6 (only S1 has non-zero ones there); every other row is a cubic.
enum class EmfUnit { kMillivolts, kMicrovolts };

struct TcForwardSegment {
    int number;  // S1 is 1, S2 is 2, ...
    Bound lower;
    Bound upper;
    std::array<double, 7> c;  // c0 .. c6; 0 beyond `degree`
    int degree = 3;           // the highest power of t evaluated, zero terms included
    EmfUnit unit = EmfUnit::kMillivolts;
};

// EMF in millivolts to temperature in degrees Celsius: a cubic in E. S segment 2 adds 0.1 as a
// separate last step. The first segment of B, N, E and T has no coefficients of its own: it
// inverts its type's forward rows over the temperatures of its search span (see TcReverseValue).
enum class TcReverseRule { kCubic, kCubicPlusTenth, kInverseOfForward };

struct TcReverseSegment {
    int number;
    Bound lower;
    Bound upper;
    Cubic c;
    TcReverseRule rule = TcReverseRule::kCubic;
    Range search = {};  // kInverseOfForward: the temperatures the inverse searches
};

// Temperature in degrees Celsius to resistance in ohms: a cubic in t.
struct RtdForwardSegment {
    int number;
    Bound lower;
    Bound upper;
    Cubic c;
};

// Resistance in ohms to temperature in degrees Celsius: a cubic in R, except BA1 segment 2, which
// has no coefficients of its own: it inverts BA1's forward rows over the temperatures of its
// search span (see RtdReverseValue).
enum class RtdReverseRule { kCubic, kInverseOfForward };

struct RtdReverseSegment {
    int number;
    Bound lower;
    Bound upper;
    Cubic c;
    RtdReverseRule rule = RtdReverseRule::kCubic;
    Range search = {};  // kInverseOfForward: the temperatures the inverse searches
};

// Segment values before any cut, each evaluated in the order its direction prescribes, every
// product and sum rounded to double (no fused multiply-add).
//
// Temperature to EMF: term k = ck*t, then times t once for each further power; s = c0 + term 1,
// s += term 2, ... up to the row's degree. In the row's unit.
double TcForwardValue(const TcForwardSegment& segment, double t);
// EMF to temperature: s = c1*E + c0; s += (c2*E)*E; s += ((c3*E)*E)*E; then + 0.1 for S2.
double TcReverseValue(TcType type, const TcReverseSegment& segment, double e);
// Both RTD directions: p = (x*c2)*x; q = x*c1 + c0; s = p + q; r = ((x*c3)*x)*x; y = s + r.
double RtdForwardValue(const RtdForwardSegment& segment, double t);
double RtdReverseValue(RtdType type, const RtdReverseSegment& segment, double r);
// A reverse row of kInverseOfForward gives instead the temperature at which its type's forward
// rows (ForwardOfRows) reach the input: InverseOfForward() over the row's search span, within the
// type's accepted temperatures. The reverse values therefore take the row's type.

// A type's forward conversion, uncut, as its inverse searches it: the value of the last of its
// rows that holds t (the one the partner box keeps where two do), and below or above the rows (or
// in B's gap below 50 degrees) that of the nearer outer row, extended.
template <typename Row, typename Value>
double ForwardOfRows(std::span<const Row> rows, double t, const Value& value) {
    const Row* row = rows.front().lower.AdmitsFromAbove(t) ? &rows.back() : &rows.front();
    for (const Row& candidate : rows)
        if (Holds(candidate, t)) row = &candidate;
    return value(*row, t);
}

// clang-format off

// Temperature (whole degrees Celsius) to EMF: 33 rows.
inline constexpr TcForwardSegment kTypeSForward[] = {
    {1, Bound::None(), Bound::Open(630.74), {0, 5.399578, 0.01251977, -2.244822e-05, 2.845216e-08, -2.244058e-11, 8.505417e-15}, 6, EmfUnit::kMicrovolts},
    {2, Bound::Closed(630.74), Bound::Open(1130), {-298.2448, 8.237553, 0.001645391, 0, 0, 0, 0}, 6, EmfUnit::kMicrovolts},
    {3, Bound::Closed(1130), Bound::Open(1465), {1.8490075, 0.0021845, 7.3816e-06, -1.8247e-09, 0, 0, 0}, 6},
    {4, Bound::Closed(1465), Bound::None(), {-16.01385974, 0.0375605772, -1.597835e-05, 3.318903e-09, 0, 0, 0}, 6},
};
static_assert(std::size(kTypeSForward) == 4);

inline constexpr TcForwardSegment kTypeRForward[] = {
    {1, Bound::None(), Bound::Open(40), {2.77777777777102e-05, 0.00529722222222221, 1.42222222222218e-05, -2.22222222222268e-08}},
    {2, Bound::Closed(40), Bound::Open(650), {-0.0235368000000001, 0.00609699333333334, 7.68599999999998e-06, -3.75833333333331e-09}},
    {3, Bound::Closed(650), Bound::Open(1100), {-0.275699999999998, 0.00810799999999999, 2.89555555555557e-06, -2.22222222222228e-10}},
    {4, Bound::Closed(1100), Bound::Open(1550), {1.476600000001, 0.0028868333333309, 8.07500000000196e-06, -1.93333333333386e-09}},
    {5, Bound::Closed(1550), Bound::Closed(1775.1), {51.2931666666607, -0.089818999999989, 6.55433333333266e-05, -1.37999999999986e-08}},
};
static_assert(std::size(kTypeRForward) == 5);

inline constexpr TcForwardSegment kTypeBForward[] = {
    {1, Bound::Open(50), Bound::Open(200), {-6.93889390390723e-18, -0.000256666666666667, 6e-06, -1.33333333333335e-09}},
    {2, Bound::Closed(200), Bound::Open(500), {-0.00299999999999892, -0.000218333333333344, 5.75000000000003e-06, -6.66666666666698e-10}},
    {3, Bound::Closed(500), Bound::Open(1000), {0.00637499999999899, -0.000301666666666664, 5.9625e-06, -8.33333333333333e-10}},
    {4, Bound::Closed(1000), Bound::Open(1400), {1.27000000000057, -0.00356333333333469, 8.80000000000108e-06, -1.66666666666695e-09}},
    {5, Bound::Closed(1400), Bound::Closed(1820), {4.81196296296259, -0.0108840476190469, 1.38515873015869e-05, -2.83068783068774e-09}},
};
static_assert(std::size(kTypeBForward) == 5);

inline constexpr TcForwardSegment kTypeKForward[] = {
    {1, Bound::Closed(-150), Bound::Open(30), {0.000457592560833849, 0.039486259265611, 2.85590426646835e-05, -1.07662112464053e-07}},
    {2, Bound::Closed(30), Bound::Open(145), {0.000727729072398839, 0.0393833196011504, 2.67484761970061e-05, -1.1130617748265e-07}},
    {3, Bound::Closed(145), Bound::Open(710), {0.439875820310317, 0.036346198761789, 1.18210143821317e-05, -7.41693981845543e-09}},
    {4, Bound::Closed(710), Bound::Open(1170), {-2.57400696554797, 0.0483802672685643, -4.14116859240441e-06, -3.96183219104784e-10}},
    {5, Bound::Closed(1170), Bound::Closed(1372), {-11.6919999999876, 0.0681933333333038, -1.79999999999765e-05, 2.66666666666045e-09}},
};
static_assert(std::size(kTypeKForward) == 5);

inline constexpr TcForwardSegment kTypeNForward[] = {
    {1, Bound::Closed(-200), Bound::Open(100), {0, 0.0266666666666667, 1.835e-05, -7.61666666666667e-08}},
    {2, Bound::Closed(100), Bound::Closed(700), {-0.0482499999999959, 0.0263925, 1.9275e-05, -9.75000000000004e-09}},
    {3, Bound::Open(700), Bound::Closed(1372), {-1.59612499999993, 0.0337137499999997, 7.51250000000029e-06, -3.3750000000001e-09}},
};
static_assert(std::size(kTypeNForward) == 3);

inline constexpr TcForwardSegment kTypeEForward[] = {
    {1, Bound::Closed(-270), Bound::Open(0), {1.77635683940025e-15, 0.0577759259259259, 3.87654320987656e-05, -1.49291266575217e-07}},
    {2, Bound::Closed(0), Bound::Closed(300), {0, 0.058375, 5.26499999999996e-05, -4.49999999999993e-08}},
    {3, Bound::Open(300), Bound::Closed(600), {-0.599999999999991, 0.064485, 3.14500000000001e-05, -2e-08}},
    {4, Bound::Open(600), Bound::Closed(1000), {-3.39964957264949, 0.0789749287749286, 6.49572649572652e-06, -5.69800569800564e-09}},
};
static_assert(std::size(kTypeEForward) == 4);

inline constexpr TcForwardSegment kTypeJForward[] = {
    {1, Bound::Closed(-210), Bound::Open(0), {0, 0.0498833333333333, 1.82653061224489e-05, -1.70068027210884e-07}},
    {2, Bound::Closed(0), Bound::Closed(300), {0, 0.0508083333333334, 2.21999999999998e-05, -3.38333333333329e-08}},
    {3, Bound::Open(300), Bound::Closed(900), {0.261437499999982, 0.0535256250000001, -1.99375000000023e-06, 6.93750000000013e-09}},
    {4, Bound::Open(900), Bound::Closed(1200), {-39.7069999999989, 0.162509999999997, -9.13499999999969e-05, 2.6499999999999e-08}},
};
static_assert(std::size(kTypeJForward) == 4);

inline constexpr TcForwardSegment kTypeTForward[] = {
    {1, Bound::Closed(-270), Bound::Open(0), {0, 0.0384611111111111, 4.06790123456791e-05, -5.89849108367625e-08}},
    {2, Bound::Closed(0), Bound::Closed(200), {0, 0.0384539194139194, 4.67017268445844e-05, -3.38566195709064e-08}},
    {3, Bound::Open(200), Bound::Closed(400), {-0.142216640502277, 0.0404123600209306, 3.70792778649951e-05, -1.69283097854559e-08}},
};
static_assert(std::size(kTypeTForward) == 3);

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

// clang-format off

// EMF in millivolts to temperature in degrees Celsius: 42 rows, cubics in E, except the first row
// of B, N, E and T. Those four invert their type's forward rows instead (kInverseOfForward), over
// the temperatures given last in the row: E and T from -270 to 0 degrees, N from -200 to 700, B
// from where its first forward row is lowest to 500. A single cubic there would stray from the
// forward table by several degrees over a strongly curved stretch.
inline constexpr TcReverseSegment kTypeSReverse[] = {
    {1, Bound::Closed(-0.236), Bound::Closed(0), {0.0629803560072862, 185.291851801793, -78.4006957055407, 149.685016996658}},
    {2, Bound::Open(0), Bound::Closed(0.645), {0.0902270838377605, 182.238669673273, -56.9284140950091, 22.2251859851567}, TcReverseRule::kCubicPlusTenth},
    {3, Bound::Open(0.645), Bound::Closed(1.44), {1.12446115049167, 170.184105648501, -29.7411762378175, 5.18044824999773}},
    {4, Bound::Open(1.44), Bound::Closed(2.323), {10.8584054636497, 146.997715291139, -12.8335866550897, 1.34888417343551}},
    {5, Bound::Open(2.323), Bound::Closed(5.648), {28.7682896323391, 125.798710348981, -4.41474567880393, 0.233882373225589}},
    {6, Bound::Open(5.648), Bound::Closed(8.225), {55.1364678745945, 110.532710570377, -1.20935238910765, -0.00437082191570801}},
    {7, Bound::Open(8.225), Bound::Closed(12.55), {9.3530498375778, 126.804950377603, -3.15545804040972, 0.073913978142458}},
    {8, Bound::Open(12.55), Bound::Closed(16.116), {-188.292468260211, 170.246503589216, -6.3531920920409, 0.152958253737563}},
    {9, Bound::Open(16.116), Bound::Closed(19.168), {765.156129886646, -19.391546769077, 6.21556895234076, -0.124693976514192}},
};
static_assert(std::size(kTypeSReverse) == 9);

inline constexpr TcReverseSegment kTypeRReverse[] = {
    {1, Bound::Closed(-0.227), Bound::Open(0.054), {0.0555888111841953, 192.245832187956, -46.4711892550589, 355.236281782844}},
    {2, Bound::Closed(0.054), Bound::Open(1.558), {0.533190902111754, 177.588610669249, -42.6927542941141, 9.62882481356214}},
    {3, Bound::Closed(1.558), Bound::Open(3.512), {18.3930182563147, 136.239605538993, -9.677997436979, 0.750350108137922}},
    {4, Bound::Closed(3.512), Bound::Open(5.697), {49.2818633391659, 110.088234746946, -2.18644430707332, 0.0243821740927448}},
    {5, Bound::Closed(5.697), Bound::Open(8.073), {56.8024137655877, 107.414289122831, -1.95701632441528, 0.0258242830003273}},
    {6, Bound::Closed(8.073), Bound::Open(10.638), {33.0577058073092, 116.091752352076, -3.02212881072796, 0.0697446950605028}},
    {7, Bound::Closed(10.638), Bound::Open(14.77), {38.3002077619853, 114.030087325653, -2.7550254152722, 0.058499461184579}},
    {8, Bound::Closed(14.77), Bound::Open(18.988), {50.8973031223895, 110.681622032578, -2.48293644401943, 0.0515173274472534}},
    {9, Bound::Closed(18.988), Bound::Closed(21.192), {-3515.88443898132, 666.84825816875, -31.3824665954715, 0.551932154705221}},
};
static_assert(std::size(kTypeRReverse) == 9);

inline constexpr TcReverseSegment kTypeBReverse[] = {
    {1, Bound::Closed(0.001), Bound::Open(0.431), {}, TcReverseRule::kInverseOfForward, {kTcBFirstRowLowest, 500}},
    {2, Bound::Closed(0.431), Bound::Open(1.792), {141.7347494395, 423.838260835108, -143.303857619447, 27.6186039041916}},
    {3, Bound::Closed(1.792), Bound::Open(3.597), {233.993303136017, 248.135413682657, -28.0678895804452, 1.99518101387744}},
    {4, Bound::Closed(3.597), Bound::Open(8.397), {333.779605091326, 172.839873138108, -8.71739886671397, 0.303248961047283}},
    {5, Bound::Closed(8.397), Bound::Closed(13.82), {402.656409496679, 145.931220700179, -5.18945780035202, 0.148404566006284}},
};
static_assert(std::size(kTypeBReverse) == 5);

inline constexpr TcReverseSegment kTypeKReverse[] = {
    {1, Bound::Closed(-4.917), Bound::Closed(0), {0.0240434213328884, 26.2710639708619, 0.356858832334914, 0.247960236279177}},
    {2, Bound::Open(0), Bound::Closed(14.292), {3.53015791911179, 22.3766403730334, 0.327280085110536, -0.0137662174733864}},
    {3, Bound::Open(14.292), Bound::Closed(39.31), {-9.75175320752217, 26.9540182710066, -0.159263782257642, 0.00241713450259912}},
    {4, Bound::Open(39.31), Bound::Closed(54.873), {-182.989244812139, 37.6538961397386, -0.363400918601874, 0.00352901531444244}},
};
static_assert(std::size(kTypeKReverse) == 4);

inline constexpr TcReverseSegment kTypeNReverse[] = {
    {1, Bound::Closed(-3.99), Bound::Closed(2.774), {}, TcReverseRule::kInverseOfForward, {-200, 700}},
    {2, Bound::Open(2.774), Bound::Closed(24.527), {5.87802617923535, 35.1550829350514, -0.46228602109939, 0.00745332968339824}},
    {3, Bound::Open(24.527), Bound::Closed(39.31), {51.371218106474, 28.2589197134898, -0.107759248310438, 0.00137903546678839}},
    {4, Bound::Open(39.31), Bound::Closed(50.084), {13.4662321482938, 31.3109829720849, -0.190417975976889, 0.00213239808966014}},
};
static_assert(std::size(kTypeNReverse) == 4);

inline constexpr TcReverseSegment kTypeEReverse[] = {
    {1, Bound::Closed(-9.835), Bound::Closed(0), {}, TcReverseRule::kInverseOfForward, {-270, 0}},
    {2, Bound::Open(0), Bound::Closed(21.036), {0, 16.9110249772223, -0.191510745726673, 0.00311597749221165}},
    {3, Bound::Open(21.036), Bound::Closed(45.093), {14.0168933922739, 14.5880397290788, -0.0575991657792931, 0.000493892248601194}},
    {4, Bound::Open(45.093), Bound::Closed(76.373), {35.7876286789812, 12.9952016731249, -0.0191657752204451, 0.000187488341387126}},
};
static_assert(std::size(kTypeEReverse) == 4);

inline constexpr TcReverseSegment kTypeJReverse[] = {
    {1, Bound::Closed(-8.095), Bound::Closed(0), {0, 23.2183068092823, 1.40123081267386, 0.214662069031554}},
    {2, Bound::Open(0), Bound::Closed(16.327), {0, 19.6134977060946, -0.141658862128556, 0.00402833975124123}},
    {3, Bound::Open(16.327), Bound::Closed(51.877), {-10.7325989595108, 19.4836906487777, -0.0233174071113501, -0.000266956422527221}},
    {4, Bound::Open(51.877), Bound::Closed(69.553), {606.187627900869, -10.1352486841583, 0.410425019548991, -0.00204098106792596}},
};
static_assert(std::size(kTypeJReverse) == 4);

inline constexpr TcReverseSegment kTypeTReverse[] = {
    {1, Bound::Closed(-6.258), Bound::Closed(0), {}, TcReverseRule::kInverseOfForward, {-270, 0}},
    {2, Bound::Open(0), Bound::Closed(9.288), {0, 25.7402098321413, -0.632799430332946, 0.0193630638502267}},
    {3, Bound::Open(9.288), Bound::Closed(20.872), {9.30900209134268, 22.5527689168355, -0.244930119851635, 0.00293324285734567}},
};
static_assert(std::size(kTypeTReverse) == 3);

// Temperature in degrees Celsius to resistance in ohms: 25 rows.
inline constexpr RtdForwardSegment kPt10Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(0), {10, 0.0566007497411296, 0.000319347078587376, 1.30671664940864e-06}},
    {2, Bound::Open(0), Bound::Open(300), {9.99952380952381, 0.0391074603174602, -5.99047619047506e-06, 6.34920634916454e-10}},
    {3, Bound::Closed(300), Bound::Open(650), {10.013, 0.0389866666666669, -5.55000000000053e-06, -1.66666666666319e-10}},
    {4, Bound::Closed(650), Bound::Closed(850), {10.6489705882363, 0.0364147198879509, -2.12941176470001e-06, -1.65266106442847e-09}},
};
static_assert(std::size(kPt10Forward) == 4);

inline constexpr RtdForwardSegment kPt100Forward[] = {
    {1, Bound::Closed(-200), Bound::Open(0), {100.001, 0.391534523809524, -3.75416666666667e-05, 2.08928571428571e-07}},
    {2, Bound::Closed(0), Bound::Closed(300), {100, 0.3909, -5.79999999999973e-05, -6.05980555216471e-21}},
    {3, Bound::Open(300), Bound::Closed(500), {99.6119523809506, 0.393847117794501, -6.53508771930227e-05, 6.26566416043593e-09}},
    {4, Bound::Open(500), Bound::Closed(660), {99.9299999999872, 0.391100000000069, -5.80000000001236e-05, 7.27176666259766e-20}},
};
static_assert(std::size(kPt100Forward) == 4);

inline constexpr RtdForwardSegment kPt1000Forward[] = {
    {1, Bound::Closed(-200), Bound::Open(0), {1000, 3.91651282051282, -0.000360643642072201, 2.13396127681846e-06}},
    {2, Bound::Closed(0), Bound::Closed(150), {1000, 3.90815311355311, -0.000575949764521002, 4.18628989931686e-09}},
    {3, Bound::Closed(150), Bound::Closed(760), {1000.02, 3.90808333333334, -0.000576750000000015, -8.33333333308697e-10}},
};
static_assert(std::size(kPt1000Forward) == 3);

inline constexpr RtdForwardSegment kCu10Forward[] = {
    {1, Bound::Closed(-50), Bound::Closed(0), {10.001, 0.042944761904762, 1.90476190476615e-06, 7.61904761905377e-08}},
    {2, Bound::Open(0), Bound::Closed(150), {10, 0.0429066666666667, -2.40000000000032e-06, 1.33333333333348e-08}},
};
static_assert(std::size(kCu10Forward) == 2);

inline constexpr RtdForwardSegment kCu50Forward[] = {
    {1, Bound::Closed(-50), Bound::Closed(150), {50, 0.214442666666667, -1.10400000000014e-05, 6.61333333333629e-08}},
};
static_assert(std::size(kCu50Forward) == 1);

inline constexpr RtdForwardSegment kCu100Forward[] = {
    {1, Bound::Closed(-50), Bound::Closed(150), {100, 0.428949333333334, -2.14399999999992e-05, 1.19466666666648e-07}},
};
static_assert(std::size(kCu100Forward) == 1);

inline constexpr RtdForwardSegment kBA1Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(100), {46, 0.182155, -2.88000000000006e-05, 5.84999999999961e-08}},
    {2, Bound::Closed(100), Bound::Closed(650), {46.0007159090909, 0.182539772727273, -2.68670454545472e-05, -2.27272727256489e-11}},
};
static_assert(std::size(kBA1Forward) == 2);

inline constexpr RtdForwardSegment kBA2Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(0), {100, 0.397662271062271, -3.67268445839864e-05, 2.1480900052329e-07}},
    {2, Bound::Closed(0), Bound::Closed(650), {100, 0.3968425, -5.84624999999983e-05, -1.49011611938477e-21}},
};
static_assert(std::size(kBA2Forward) == 2);

inline constexpr RtdForwardSegment kG53Forward[] = {
    {1, Bound::Closed(-50), Bound::Closed(50), {53, 0.227353333333333, -1.15999999999995e-05, 5.86666666666982e-08}},
    {2, Bound::Closed(50), Bound::Closed(150), {52.9964285714285, 0.227449761904765, -1.26190476190858e-05, 6.90476190477503e-08}},
};
static_assert(std::size(kG53Forward) == 2);

inline constexpr RtdForwardSegment kPt500Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(0), {500, 1.95823443223443, -0.000180588697017268, 1.06619570905286e-06}},
    {2, Bound::Open(0), Bound::Closed(850), {500, 1.95415, -0.000288749999999998, -2.98023223876953e-21}},
};
static_assert(std::size(kPt500Forward) == 2);

inline constexpr RtdForwardSegment kPt800Forward[] = {
    {1, Bound::Closed(-200), Bound::Closed(0), {800, 3.13320549450549, -0.00028860675039249, 1.70682888540024e-06}},
    {2, Bound::Open(0), Bound::Closed(850), {800, 3.12664, -0.000461999999999991, -7.94728597005208e-21}},
};
static_assert(std::size(kPt800Forward) == 2);

// Resistance in ohms to temperature in degrees Celsius: 21 rows, cubics in R, except BA1 segment 2.
inline constexpr RtdReverseSegment kPt10Reverse[] = {
    {1, Bound::Open(0), Bound::Closed(10), {-242.094328919361, 22.2674785184924, 0.25457656293901, -0.00603811255946385}},
    {2, Bound::Open(10), Bound::Closed(39.048), {-246.737397862849, 23.8531245717853, 0.0742642413121782, 0.000790330882710786}},
};
static_assert(std::size(kPt10Reverse) == 2);

inline constexpr RtdReverseSegment kPt100Reverse[] = {
    {1, Bound::Closed(18.52), Bound::Open(100), {-242.122161847145, 2.23113374777025, 0.0024361148737526, -5.35236166740612e-06}},
    {2, Bound::Closed(100), Bound::Closed(332.791), {-247.204961639428, 2.39487177657946, 0.000679104634184795, 9.26737639633362e-07}},
};
static_assert(std::size(kPt100Reverse) == 2);

inline constexpr RtdReverseSegment kPt1000Reverse[] = {
    {1, Bound::Closed(185.2), Bound::Open(1000), {-242.070335877359, 0.222692391126386, 2.52125949228855e-05, -5.83465017191313e-09}},
    {2, Bound::Closed(1000), Bound::Closed(3636.666), {-247.277250588464, 0.23957827427883, 6.78028162990922e-06, 9.18694679724857e-10}},
};
static_assert(std::size(kPt1000Reverse) == 2);

inline constexpr RtdReverseSegment kCu10Reverse[] = {
    {1, Bound::Closed(7.848), Bound::Closed(16.427), {-226.58509646139, 21.6328864501193, 0.139778406340891, -0.00372160867389126}},
};
static_assert(std::size(kCu10Reverse) == 1);

inline constexpr RtdReverseSegment kCu50Reverse[] = {
    {1, Bound::Closed(39.242), Bound::Closed(116.427), {-226.541356984027, 4.32159109741985, 0.00572179657518335, -3.07415145993922e-05}},
};
static_assert(std::size(kCu50Reverse) == 1);

inline constexpr RtdReverseSegment kCu100Reverse[] = {
    {1, Bound::Closed(78.484), Bound::Closed(164.27), {-226.961765841071, 2.17330029553174, 0.00130993122629468, -3.46757597504927e-06}},
};
static_assert(std::size(kCu100Reverse) == 1);

inline constexpr RtdReverseSegment kBA1Reverse[] = {
    {1, Bound::Closed(7.949), Bound::Closed(63.986), {-238.731882419763, 4.78510787650211, 0.0114601111292895, -5.78683636980256e-05}},
    // Inverts BA1's forward rows from 99 to 651 degrees, so that both ends of the segment have a
    // root (the root for 153.294 lies a little above 650 and is clamped to it).
    {2, Bound::Closed(63.986), Bound::Closed(153.294), {}, RtdReverseRule::kInverseOfForward, {99, 651}},
};
static_assert(std::size(kBA1Reverse) == 2);

inline constexpr RtdReverseSegment kBA2Reverse[] = {
    {1, Bound::Closed(17.28), Bound::Closed(100), {-238.73657333427, 2.20159098263896, 0.00241791101690479, -5.60163509867378e-06}},
    {2, Bound::Closed(100), Bound::Closed(333.247), {-244.64543899632, 2.38139109260964, 0.000539734787083934, 1.10898186451576e-06}},
};
static_assert(std::size(kBA2Reverse) == 2);

inline constexpr RtdReverseSegment kG53Reverse[] = {
    {1, Bound::Closed(41.596), Bound::Closed(64.346), {-227.177516918396, 4.11441214821582, 0.00437470923052309, -2.13255584514831e-05}},
    {2, Bound::Open(64.346), Bound::Closed(87.063), {-226.211185571907, 4.06765098053205, 0.00515082350664828, -2.57203959700751e-05}},
};
static_assert(std::size(kG53Reverse) == 2);

inline constexpr RtdReverseSegment kPt500Reverse[] = {
    {1, Bound::Closed(92.6), Bound::Closed(500), {-242.064604597882, 0.445285302170009, 0.000101308538463639, -4.72414488242593e-08}},
    {2, Bound::Open(500), Bound::Open(1568.54), {-248.296816851137, 0.483238037155185, 2.20324004930707e-05, 9.35758520221629e-09}},
    {3, Bound::Closed(1568.54), Bound::Closed(1952.405), {-283.796104242662, 0.553403437387206, -2.45733243162679e-05, 1.9752980819884e-08}},
};
static_assert(std::size(kPt500Reverse) == 3);

inline constexpr RtdReverseSegment kPt800Reverse[] = {
    {1, Bound::Closed(148.16), Bound::Open(800), {-242.064324771316, 0.27830005438907, 3.95841761798876e-05, -1.15421708888049e-08}},
    {2, Bound::Closed(800), Bound::Closed(2509.664), {-248.296816851137, 0.302023773221991, 8.60640644260595e-06, 2.28456669975978e-09}},
    {3, Bound::Open(2509.664), Bound::Closed(3123.849), {-283.765838703044, 0.345822807011443, -9.57566885989156e-06, 4.81930701516526e-09}},
};
static_assert(std::size(kPt800Reverse) == 3);

// clang-format on

// The tables of each type, indexed by the type.
struct TcSegments {
    TcType type;
    std::span<const TcForwardSegment> forward;
    std::span<const TcReverseSegment> reverse;
};

inline constexpr std::array<TcSegments, 8> kTcSegments = {{
    {TcType::S, kTypeSForward, kTypeSReverse},
    {TcType::R, kTypeRForward, kTypeRReverse},
    {TcType::B, kTypeBForward, kTypeBReverse},
    {TcType::K, kTypeKForward, kTypeKReverse},
    {TcType::N, kTypeNForward, kTypeNReverse},
    {TcType::E, kTypeEForward, kTypeEReverse},
    {TcType::J, kTypeJForward, kTypeJReverse},
    {TcType::T, kTypeTForward, kTypeTReverse},
}};

struct RtdSegments {
    RtdType type;
    std::span<const RtdForwardSegment> forward;
    std::span<const RtdReverseSegment> reverse;
};

inline constexpr std::array<RtdSegments, 11> kRtdSegments = {{
    {RtdType::Pt10, kPt10Forward, kPt10Reverse},
    {RtdType::Pt100, kPt100Forward, kPt100Reverse},
    {RtdType::Pt1000, kPt1000Forward, kPt1000Reverse},
    {RtdType::Cu10, kCu10Forward, kCu10Reverse},
    {RtdType::Cu50, kCu50Forward, kCu50Reverse},
    {RtdType::Cu100, kCu100Forward, kCu100Reverse},
    {RtdType::BA1, kBA1Forward, kBA1Reverse},
    {RtdType::BA2, kBA2Forward, kBA2Reverse},
    {RtdType::G53, kG53Forward, kG53Reverse},
    {RtdType::Pt500, kPt500Forward, kPt500Reverse},
    {RtdType::Pt800, kPt800Forward, kPt800Reverse},
}};

constexpr const TcSegments& TcSegmentsOf(TcType type) {
    return kTcSegments[static_cast<std::size_t>(type)];
}
constexpr const RtdSegments& RtdSegmentsOf(RtdType type) {
    return kRtdSegments[static_cast<std::size_t>(type)];
}

// Compile-time checks of what the tables promise.
namespace segments_check {

template <typename Row, typename Sensor, std::size_t N>
constexpr bool InTypeOrder(const std::array<Row, N>& tables, const std::array<Sensor, N>& order) {
    for (std::size_t i = 0; i < N; ++i)
        if (tables[i].type != order[i]) return false;
    return true;
}

// The rows of a type are numbered 1, 2, ... in table order; each interval is non-empty; neighbours
// meet at one bound, which at least one of them holds (no hole between them).
template <typename Segment>
constexpr bool WellFormed(std::span<const Segment> rows) {
    if (rows.empty()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Segment& row = rows[i];
        if (row.number != static_cast<int>(i) + 1) return false;
        if (row.lower.present && row.upper.present && !(row.lower.value < row.upper.value))
            return false;
        if (i == 0) continue;
        const Segment& previous = rows[i - 1];
        if (!previous.upper.present || !row.lower.present) return false;
        if (previous.upper.value != row.lower.value) return false;
        if (!previous.upper.inclusive && !row.lower.inclusive) return false;
    }
    return true;
}

// How many seams both neighbours hold (the double writes).
template <typename Segment>
constexpr int SharedBounds(std::span<const Segment> rows) {
    int shared = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i - 1].upper.inclusive && rows[i].lower.inclusive) ++shared;
    return shared;
}

// Every table of one direction (a member of the per-type row) well formed, and its shared seams
// counted.
template <auto Direction, typename Row, std::size_t N>
constexpr bool AllWellFormed(const std::array<Row, N>& tables) {
    for (const Row& row : tables)
        if (!WellFormed(row.*Direction)) return false;
    return true;
}
template <auto Direction, typename Row, std::size_t N>
constexpr int AllSharedBounds(const std::array<Row, N>& tables) {
    int shared = 0;
    for (const Row& row : tables) shared += SharedBounds(row.*Direction);
    return shared;
}

// The coefficients beyond a temperature-to-EMF row's degree are 0.
constexpr bool ZeroBeyondDegree() {
    for (const TcSegments& tables : kTcSegments)
        for (const TcForwardSegment& row : tables.forward)
            for (int k = row.degree + 1; k < 7; ++k)
                if (row.c[static_cast<std::size_t>(k)] != 0.0) return false;
    return true;
}

constexpr bool AtOrAbsent(const Bound& bound, double value) {
    return !bound.present || bound.value == value;
}

// The first and last bounds of each table are those of the type's range, apart from the gaps the
// tables have on purpose.
constexpr bool TcForwardSpansRanges() {
    for (const TcSegments& tables : kTcSegments) {
        const auto rows = tables.forward;
        const Range range = kTcTypeInfo[static_cast<std::size_t>(tables.type)].temperature;
        // B starts above 50: 0 .. 49 is a gap and 50 the fixed text.
        const bool low_ok = tables.type == TcType::B
                                ? rows.front().lower.value == 50.0 && !rows.front().lower.inclusive
                                : AtOrAbsent(rows.front().lower, range.lowest);
        if (!low_ok || !AtOrAbsent(rows.back().upper, range.highest)) return false;
    }
    return true;
}

constexpr bool TcReverseSpansRanges() {
    for (const TcSegments& tables : kTcSegments) {
        const auto rows = tables.reverse;
        const Range range = kTcTypeInfo[static_cast<std::size_t>(tables.type)].emf;
        // B converts only from 0.001 mV.
        const double low = tables.type == TcType::B ? 0.001 : range.lowest;
        if (rows.front().lower.value != low || !rows.front().lower.inclusive) return false;
        if (rows.back().upper.value != range.highest || !rows.back().upper.inclusive) return false;
    }
    return true;
}

constexpr bool RtdForwardSpansRanges() {
    for (const RtdSegments& tables : kRtdSegments) {
        const auto rows = tables.forward;
        const RtdTypeInfo& info = kRtdTypeInfo[static_cast<std::size_t>(tables.type)];
        if (rows.front().lower.value != info.t_lowest || !rows.front().lower.inclusive)
            return false;
        if (rows.back().upper.value != info.t_highest || !rows.back().upper.inclusive) return false;
    }
    return true;
}

constexpr bool RtdReverseSpansRanges() {
    for (const RtdSegments& tables : kRtdSegments) {
        const auto rows = tables.reverse;
        const RtdTypeInfo& info = kRtdTypeInfo[static_cast<std::size_t>(tables.type)];
        // Every type but Pt10 has a gap between 0 ohms and its first row.
        const Bound& first = rows.front().lower;
        if (tables.type == RtdType::Pt10
                ? first.value != info.r_lowest || first.inclusive != info.r_lowest_accepted
                : !(first.value > info.r_lowest))
            return false;
        if (rows.back().upper.value != info.r_highest || !rows.back().upper.inclusive) return false;
    }
    return true;
}

// Each inverse row has a search span and the others none; the thermocouple inverses search
// millivolt rows (S1 and S2, in microvolts, would need a unit of their own).
template <auto Direction, typename Row, std::size_t N>
constexpr bool InverseRowsWellFormed(const std::array<Row, N>& tables) {
    for (const Row& type_tables : tables) {
        for (const auto& row : type_tables.*Direction) {
            const bool inverse = row.rule == decltype(row.rule)::kInverseOfForward;
            if (inverse != (row.search.lowest < row.search.highest)) return false;
        }
    }
    return true;
}

constexpr bool TcInversesSearchMillivolts() {
    for (const TcSegments& tables : kTcSegments) {
        for (const TcReverseSegment& row : tables.reverse) {
            if (row.rule != TcReverseRule::kInverseOfForward) continue;
            for (const TcForwardSegment& forward : tables.forward)
                if (forward.unit != EmfUnit::kMillivolts) return false;
        }
    }
    return true;
}

static_assert(InTypeOrder(kTcSegments, kTcTypes));
static_assert(InTypeOrder(kRtdSegments, kRtdTypes));
static_assert(AllWellFormed<&TcSegments::forward>(kTcSegments));
static_assert(AllWellFormed<&TcSegments::reverse>(kTcSegments));
static_assert(AllWellFormed<&RtdSegments::forward>(kRtdSegments));
static_assert(AllWellFormed<&RtdSegments::reverse>(kRtdSegments));
static_assert(AllSharedBounds<&TcSegments::forward>(kTcSegments) == 0);
static_assert(AllSharedBounds<&TcSegments::reverse>(kTcSegments) == 0);
// Pt1000 150, BA1 100, BA2 0, G53 50.
static_assert(AllSharedBounds<&RtdSegments::forward>(kRtdSegments) == 4);
static_assert(AllSharedBounds<&RtdSegments::reverse>(kRtdSegments) == 2);  // BA1 63.986, BA2 100
static_assert(ZeroBeyondDegree());
static_assert(kTypeSForward[0].degree == 6);  // S1: terms up to t^6
static_assert(TcForwardSpansRanges());
static_assert(TcReverseSpansRanges());
static_assert(RtdForwardSpansRanges());
static_assert(RtdReverseSpansRanges());
static_assert(InverseRowsWellFormed<&TcSegments::reverse>(kTcSegments));
static_assert(InverseRowsWellFormed<&RtdSegments::reverse>(kRtdSegments));
static_assert(TcInversesSearchMillivolts());

}  // namespace segments_check

}  // namespace fendu
