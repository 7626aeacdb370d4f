// The exact side of the standard functions: the sign of E(t) - E(ref) - c for decimal t, ref and c,
// settled in integers. The coefficients and the argument are decimals, so a polynomial's value is
// an exact fraction; K's exponential term is enclosed in an interval narrowed until it decides.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "big_integer.h"
#include "standard_function.h"

namespace fendu::standard {
namespace {

// The polynomial part at t = x / 10^4, times 10^scale (at least the function's): an integer.
BigInteger ExactPolynomial(int scale, const Piece& piece, std::int64_t x) {
    BigInteger sum;
    BigInteger power(1);
    const BigInteger bx(x);
    for (std::size_t i = 0; i < piece.c.size(); ++i) {
        const Decimal& c = piece.c[i].exact;
        const int places = scale + c.exponent - kCelsiusPlaces * static_cast<int>(i);
        sum = sum + BigInteger(c.mantissa) * power * BigInteger::PowerOfTen(places);
        power = power * bx;
    }
    return sum;
}

// exp(a1 (t - a2)^2) * 2^precision, t = x / 10^4, lies within middle +- radius.
struct Enclosure {
    BigInteger middle;
    BigInteger radius;
};

// With q = -a1 (t - a2)^2 >= 0, exp(-q) = exp(-r)^(2^k) for r = q / 2^k <= 1/2. exp(-r) is summed
// from its series in fixed point with precision bits, every step rounded down: each term is then
// off by less than 9 units (a term's error halves at the next, and each adds under 4: two
// roundings and r's own error of under 2 units), and the tail after the first term that rounds to
// 0 is under 10 units. Squaring doubles the error and adds under 3 (the error's square is far
// below a unit).
Enclosure EncloseExponential(const Piece& piece, std::int64_t x, int precision) {
    const Decimal& a1 = piece.a1.exact;
    const Decimal& a2 = piece.a2.exact;
    const int e = std::min(-kCelsiusPlaces, a2.exponent);
    const BigInteger d = BigInteger(x) * BigInteger::PowerOfTen(-kCelsiusPlaces - e) -
                         BigInteger(a2.mantissa) * BigInteger::PowerOfTen(a2.exponent - e);
    const BigInteger q = BigInteger(-a1.mantissa) * d * d;  // times 10^(a1.exponent + 2 e)
    const int q_exponent = a1.exponent + 2 * e;
    const BigInteger shifted = q.ShiftedLeft(precision);
    const BigInteger fixed = q_exponent < 0 ? shifted.DividedByPowerOfTen(-q_exponent)
                                            : shifted * BigInteger::PowerOfTen(q_exponent);
    int halvings = 0;
    const BigInteger half = BigInteger::PowerOfTwo(precision - 1);
    while (Compare(fixed.ShiftedRight(halvings), half) > 0) ++halvings;
    const BigInteger r = fixed.ShiftedRight(halvings);

    BigInteger term = BigInteger::PowerOfTwo(precision);
    BigInteger sum = term;
    std::int64_t terms = 1;
    for (std::uint32_t j = 1;; ++j) {
        term = (term * r).ShiftedRight(precision).DividedBy(j);
        if (term.Sign() == 0) break;
        sum = j % 2 == 1 ? sum - term : sum + term;
        ++terms;
    }
    std::int64_t radius = 10 * terms + 32;
    for (int i = 0; i < halvings; ++i) {
        sum = (sum * sum).ShiftedRight(precision);
        radius = 2 * radius + 3;
    }
    return {sum, BigInteger(radius)};
}

}  // namespace

// The polynomial parts are exact integers; the exponential terms are enclosed ever more narrowly
// until the enclosure excludes 0. They never make the difference exactly 0 (exp of a rational
// other than 0 is irrational; at t = a2 the term is taken exactly), so this ends.
int ExactSignOf(const Function& f, std::int64_t t, std::optional<std::int64_t> ref, Decimal c) {
    const int scale = std::max(f.scale, -c.exponent);
    const Piece& at_t = PieceAt(f, t);
    BigInteger whole = ExactPolynomial(scale, at_t, t) -
                       BigInteger(c.mantissa) * BigInteger::PowerOfTen(scale + c.exponent);
    struct Exponential {
        const Piece* piece;
        std::int64_t x;
        bool subtracted;
    };
    std::vector<Exponential> exponentials;
    // At t = a2 the exponential term is a0 itself, exactly.
    const auto add_exponential = [&](const Piece& piece, std::int64_t x, bool subtracted) {
        if (!piece.exponential) return;
        const Decimal& a0 = piece.a0.exact;
        const Decimal& a2 = piece.a2.exact;
        if (a2.exponent >= -kCelsiusPlaces &&
            (BigInteger(a2.mantissa) * BigInteger::PowerOfTen(a2.exponent + kCelsiusPlaces) -
             BigInteger(x))
                    .Sign() == 0) {
            const BigInteger term =
                BigInteger(a0.mantissa) * BigInteger::PowerOfTen(scale + a0.exponent);
            whole = subtracted ? whole - term : whole + term;
            return;
        }
        exponentials.push_back({&piece, x, subtracted});
    };
    add_exponential(at_t, t, false);
    if (ref) {
        const Piece& at_ref = PieceAt(f, *ref);
        whole = whole - ExactPolynomial(scale, at_ref, *ref);
        add_exponential(at_ref, *ref, true);
    }
    if (exponentials.empty()) return whole.Sign();
    for (int precision = 256;; precision *= 2) {
        BigInteger middle = whole.ShiftedLeft(precision);
        BigInteger radius;
        for (const Exponential& e : exponentials) {
            const Decimal& a0 = e.piece->a0.exact;
            const BigInteger factor =
                BigInteger(a0.mantissa) * BigInteger::PowerOfTen(scale + a0.exponent);
            const Enclosure enclosure = EncloseExponential(*e.piece, e.x, precision);
            middle = e.subtracted ? middle - factor * enclosure.middle
                                  : middle + factor * enclosure.middle;
            radius = radius + factor.Magnitude() * enclosure.radius;
        }
        if (Compare(middle.Magnitude(), radius) > 0 || precision >= 8192) return middle.Sign();
    }
}

}  // namespace fendu::standard
