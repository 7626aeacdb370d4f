// The exact side of the standard functions: the sign of E(t) - E(ref) - c for decimal t, ref and c,
// settled in integers. The coefficients and the argument are decimals, so a polynomial's value is
// an exact fraction; K's exponential term is enclosed in an interval narrowed until it decides.
#include <algorithm>
#include <array>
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

// 128-bit integers (Int128) where a function's exact values fit them (the platinum thermometers':
// their scale is 10^31 and their values under 10^37), so that their exact ties cost no allocation.

// The number of bits of |x|: |x| < 2^BitLength(x).
int BitLength(Int128 x) {
    __extension__ using Unsigned128 = unsigned __int128;
    const Unsigned128 magnitude =
        x < 0 ? Unsigned128{0} - static_cast<Unsigned128>(x) : static_cast<Unsigned128>(x);
    const auto high = static_cast<std::uint64_t>(magnitude >> 64);
    const auto low = static_cast<std::uint64_t>(magnitude);
    if (high != 0) return 128 - __builtin_clzll(high);
    return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

// x * y + z, or none when it overflows. Where |x| |y| < 2^126 by their lengths the product fits
// as it is; only beyond is it checked (a checked 128-bit product divides where 128-bit arithmetic
// is software, as in WebAssembly).
std::optional<Int128> MultiplyAdd(Int128 x, Int128 y, Int128 z) {
    Int128 product = 0;
    if (BitLength(x) + BitLength(y) <= 126)
        product = x * y;
    else if (__builtin_mul_overflow(x, y, &product))
        return std::nullopt;
    if (__builtin_add_overflow(product, z, &product)) return std::nullopt;
    return product;
}

// 10^0 .. 10^38, every power of ten that 128 bits hold.
constexpr std::array<Int128, 39> kPowersOfTen128 = [] {
    std::array<Int128, 39> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// 10^exponent for 0 <= exponent <= 38, or none.
std::optional<Int128> PowerOfTen128(int exponent) {
    if (exponent < 0 || exponent > 38) return std::nullopt;
    return kPowersOfTen128[static_cast<std::size_t>(exponent)];
}

// The polynomial part at t = x / 10^4, times 10^scale, when every step fits 128 bits.
std::optional<Int128> SmallPolynomial(int scale, const Piece& piece, std::int64_t x) {
    Int128 sum = 0;
    Int128 power = 1;
    for (std::size_t i = 0; i < piece.c.size(); ++i) {
        const Decimal& c = piece.c[i].exact;
        const std::optional<Int128> ten =
            PowerOfTen128(scale + c.exponent - kCelsiusPlaces * static_cast<int>(i));
        if (!ten) return std::nullopt;
        const std::optional<Int128> term = MultiplyAdd(c.mantissa, *ten, 0);
        if (!term) return std::nullopt;
        const std::optional<Int128> next = MultiplyAdd(*term, power, sum);
        if (!next) return std::nullopt;
        sum = *next;
        if (i + 1 < piece.c.size()) {
            const std::optional<Int128> p = MultiplyAdd(power, x, 0);
            if (!p) return std::nullopt;
            power = *p;
        }
    }
    return sum;
}

// The polynomial part at t = x / 10^4, times 10^f.scale, from the piece's whole coefficients:
// |x| <= reach keeps every step under 2^120 (PrepareExact), so nothing is checked here.
Int128 WholePolynomial(const Piece& piece, std::int64_t x) {
    Int128 sum = 0;
    for (std::size_t i = piece.whole.size(); i-- > 0;) sum = sum * x + piece.whole[i];
    return sum;
}

// Whether WholePolynomial serves t at the scale asked.
bool HasWhole(const Piece& piece, int scale, int function_scale, std::int64_t t) {
    return scale == function_scale && !piece.whole.empty() && t <= piece.reach && t >= -piece.reach;
}

// ExactSignOf in 128 bits where everything fits: none where it does not, or an exponential term
// takes part.
std::optional<int> SmallSignOf(const Function& f, int scale, std::int64_t t,
                               std::optional<std::int64_t> ref, Decimal c) {
    if (scale > 38) return std::nullopt;
    const Piece& at_t = PieceAt(f, t);
    if (at_t.exponential) return std::nullopt;
    // The common case, the function's own scale within the piece: E(t) and E(ref) under 2^120
    // each, their difference under 2^121, compared with c 10^scale (checked: c is any entry).
    if (HasWhole(at_t, scale, f.scale, t) &&
        (!ref || HasWhole(PieceAt(f, *ref), scale, f.scale, *ref))) {
        Int128 value = WholePolynomial(at_t, t);
        if (ref) value -= WholePolynomial(PieceAt(f, *ref), *ref);
        const std::optional<Int128> ten = PowerOfTen128(scale + c.exponent);
        if (ten) {
            if (const std::optional<Int128> target = MultiplyAdd(c.mantissa, *ten, 0))
                return value > *target ? 1 : (value < *target ? -1 : 0);
        }
    }
    std::optional<Int128> whole = SmallPolynomial(scale, at_t, t);
    const std::optional<Int128> ten = PowerOfTen128(scale + c.exponent);
    if (!whole || !ten) return std::nullopt;
    whole = MultiplyAdd(-Int128{c.mantissa}, *ten, *whole);
    if (!whole) return std::nullopt;
    if (ref) {
        const Piece& at_ref = PieceAt(f, *ref);
        if (at_ref.exponential) return std::nullopt;
        const std::optional<Int128> e_ref = SmallPolynomial(scale, at_ref, *ref);
        if (!e_ref) return std::nullopt;
        whole = MultiplyAdd(*e_ref, -1, *whole);
        if (!whole) return std::nullopt;
    }
    return *whole > 0 ? 1 : (*whole < 0 ? -1 : 0);
}

// |x| y + z (y, z >= 0), or none where it reaches 2^120.
std::optional<Int128> MagnitudeStep(Int128 x, Int128 y, Int128 z) {
    constexpr Int128 kLimit = Int128{1} << 120;
    const std::optional<Int128> next = MultiplyAdd(x < 0 ? -x : x, y, z);
    if (!next || *next >= kLimit) return std::nullopt;
    return next;
}

}  // namespace

// whole[i] = c_i 10^(scale - 4 i), an integer since scale is the function's. With X = reach and
// M_n = |whole[n]|, M_j = M_(j+1) X + |whole[j]|: Horner's partial sum at j is at most M_j in
// magnitude and its product with x at most M_(j+1) X <= M_j, so M_0 < 2^120 bounds every step.
void PrepareExact(Function& f) {
    std::int64_t from = f.lowest * 100;
    for (Piece& piece : f.pieces) {
        piece.reach = std::max(from < 0 ? -from : from, piece.to < 0 ? -piece.to : piece.to);
        from = piece.to;
        piece.whole.clear();
        if (piece.exponential) continue;
        std::vector<Int128> whole;
        std::optional<Int128> size = 0;
        for (std::size_t i = piece.c.size(); i-- > 0 && size;) {
            const Decimal& c = piece.c[i].exact;
            const std::optional<Int128> ten =
                PowerOfTen128(f.scale + c.exponent - kCelsiusPlaces * static_cast<int>(i));
            const std::optional<Int128> term =
                ten ? MultiplyAdd(c.mantissa, *ten, 0) : std::optional<Int128>();
            size = term ? MagnitudeStep(*size, piece.reach, *term < 0 ? -*term : *term)
                        : std::optional<Int128>();
            if (term) whole.insert(whole.begin(), *term);
        }
        if (size) piece.whole = std::move(whole);
    }
}

// The polynomial parts are exact integers; the exponential terms are enclosed ever more narrowly
// until the enclosure excludes 0. They never make the difference exactly 0 (exp of a rational
// other than 0 is irrational; at t = a2 the term is taken exactly), so this ends.
int ExactSignOf(const Function& f, std::int64_t t, std::optional<std::int64_t> ref, Decimal c) {
    // At the junction itself E(t) - E(ref) is 0 exactly (where the enclosures of two equal
    // exponential terms would never part).
    if (ref && *ref == t) return c.mantissa > 0 ? -1 : (c.mantissa < 0 ? 1 : 0);
    const int scale = std::max(f.scale, -c.exponent);
    if (const std::optional<int> sign = SmallSignOf(f, scale, t, ref, c)) return *sign;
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
