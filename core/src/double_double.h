// Double-double arithmetic for a sensor's own functions and their fits: a value is hi + lo, two
// IEEE doubles with |lo| <= ulp(hi)/2, about 106 bits. Every operation is a fixed sequence of
// IEEE double additions, subtractions, multiplications and divisions (Dekker's and Knuth's
// error-free transformations, the product split by Veltkamp's constant, no fused multiply-add:
// the build passes -ffp-contract=off), and exp and log are computed here from those operations
// only, never from the C library. A result is therefore the same bits on x86-64 and on wasm32,
// whatever long double or libm the platform has. Private to the core.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace fendu::dd {

struct DD {
    double hi = 0.0;
    double lo = 0.0;
};

// a + b exactly as hi + lo (Knuth).
inline DD TwoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    const double e = (a - (s - v)) + (b - v);
    return {s, e};
}

// a + b exactly, when |a| >= |b| or a is 0 (Dekker).
inline DD QuickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a split into two halves of 26 bits each (Veltkamp).
inline void Split(double a, double& high, double& low) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    high = t - (t - a);
    low = a - high;
}

// a * b exactly as hi + lo (Dekker).
inline DD TwoProd(double a, double b) {
    const double p = a * b;
    double ah = 0, al = 0, bh = 0, bl = 0;
    Split(a, ah, al);
    Split(b, bh, bl);
    const double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

inline DD Make(double a) { return {a, 0.0}; }
inline double ToDouble(DD a) { return a.hi + a.lo; }

inline DD operator+(DD a, DD b) {
    DD s = TwoSum(a.hi, b.hi);
    const DD t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}
inline DD operator-(DD a) { return {-a.hi, -a.lo}; }
inline DD operator-(DD a, DD b) { return a + (-b); }
inline DD operator*(DD a, DD b) {
    DD p = TwoProd(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}
inline DD operator/(DD a, DD b) {
    // Long division in three quotient digits.
    const double q1 = a.hi / b.hi;
    DD r = a - b * Make(q1);
    const double q2 = r.hi / b.hi;
    r = r - b * Make(q2);
    const double q3 = r.hi / b.hi;
    DD q = QuickTwoSum(q1, q2);
    return q + Make(q3);
}
inline DD operator+(DD a, double b) { return a + Make(b); }
inline DD operator-(DD a, double b) { return a - Make(b); }
inline DD operator*(DD a, double b) { return a * Make(b); }
inline DD operator/(DD a, double b) { return a / Make(b); }
inline bool operator<(DD a, DD b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }
inline bool operator>(DD a, DD b) { return b < a; }
inline bool operator<=(DD a, DD b) { return !(b < a); }
inline bool operator>=(DD a, DD b) { return !(a < b); }
inline DD Abs(DD a) { return a.hi < 0 || (a.hi == 0 && a.lo < 0) ? -a : a; }

// ln 2 to 106 bits.
inline constexpr DD kLn2 = {0.6931471805599453, 2.3190468138462996e-17};

// e^x: x = k ln 2 + r, r scaled by 2^-10, Taylor series, squared back ten times, times 2^k.
inline DD Exp(DD x) {
    const double k = std::nearbyint(x.hi / kLn2.hi);  // exact: rounds to an integer
    DD r = (x - kLn2 * k) / 1024.0;
    DD term = Make(1.0);
    DD sum = Make(1.0);
    for (int n = 1; n <= 22; ++n) {
        term = term * r / static_cast<double>(n);
        sum = sum + term;
    }
    for (int i = 0; i < 10; ++i) sum = sum * sum;
    return {std::ldexp(sum.hi, static_cast<int>(k)), std::ldexp(sum.lo, static_cast<int>(k))};
}

// ln x for x > 0: a double start from the atanh series of the mantissa (frexp and ldexp are
// exact), then two Newton steps y + x e^-y - 1 in double-double.
inline DD Log(DD x) {
    int e = 0;
    double m = std::frexp(x.hi, &e);  // x.hi = m 2^e, m in [0.5, 1)
    if (m < 0.70710678118654752) {
        m = 2.0 * m;
        e -= 1;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double series = 0.0;
    for (int n = 41; n >= 1; n -= 2) series = series * s2 + 1.0 / static_cast<double>(n);
    DD y = Make(2.0 * s * series + static_cast<double>(e) * kLn2.hi);
    for (int i = 0; i < 2; ++i) y = y + (x * Exp(-y) - 1.0);
    return y;
}

// x^n for a whole n >= 0.
inline DD Power(DD x, int n) {
    DD p = Make(1.0);
    for (int i = 0; i < n; ++i) p = p * x;
    return p;
}

// 10^n exactly for 0 <= n <= 22 (every such power is a double).
inline double TenTo(int n) {
    double p = 1.0;
    for (int i = 0; i < n; ++i) p *= 10.0;
    return p;
}

// A decimal units * 10^-places as double-double (|units| < 2^53).
inline DD FromDecimal(std::int64_t units, int places) {
    return Make(static_cast<double>(units)) / TenTo(places);
}

// x rounded once to the nearest whole number, an exact half away from zero; false beyond 2^62.
// A value within `window` of a half counts as that half: a sensor's coefficients are decimals
// held as doubles, so an exact half of the decimal function arrives up to about 1e-16 of its
// size away from the half (sensor.cpp passes 1e-14 of it).
inline bool RoundToWhole(DD x, std::int64_t& out, double window = 0.0) {
    if (!(std::fabs(x.hi) < 4.6e18)) return false;
    const double r = std::nearbyint(x.hi);
    const DD f = TwoSum(x.hi - r, x.lo);  // x - r exactly (x.hi - r is exact)
    auto n = static_cast<std::int64_t>(r);
    const bool positive = x > Make(0.0);
    if (Abs(f - 0.5) <= Make(window)) {
        if (positive) ++n;  // r + 1/2 away from zero; below 0 that is r itself
    } else if (Abs(f + 0.5) <= Make(window)) {
        if (!positive) --n;
    } else if (f > Make(0.5)) {
        ++n;
    } else if (f < Make(-0.5)) {
        --n;
    }
    out = n;
    return true;
}

// The x in [from, to] where f(x) = target for a rising f, given f and its slope: Newton's
// method kept inside a bracket that bisection narrows whenever a step would leave it; none when
// the target lies outside [f(from), f(to)]. f(x, &slope) returns the value and sets the slope.
template <typename F>
std::optional<DD> SolveRising(F f, DD from, DD to, DD target) {
    DD slope;
    const DD low_value = f(from, &slope) - target;
    const DD high_value = f(to, &slope) - target;
    if (low_value > Make(0.0) || high_value < Make(0.0)) return std::nullopt;
    DD low = from;
    DD high = to;
    DD x = (from + to) * 0.5;
    for (int i = 0; i < 200; ++i) {
        const DD value = f(x, &slope) - target;
        if (value.hi == 0.0) return x;
        if (value < Make(0.0)) {
            low = x;
        } else {
            high = x;
        }
        DD next = x - value / slope;
        if (!(slope > Make(0.0)) || !(next > low) || !(next < high)) next = (low + high) * 0.5;
        const DD step = Abs(next - x);
        x = next;
        if (step < Abs(x) * 1e-30 || step < Make(1e-30)) break;
    }
    return x;
}

}  // namespace fendu::dd
