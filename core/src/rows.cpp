#include "rows.h"

#include <cmath>
#include <cstddef>

#include "fendu/number_text.h"
#include "inverse.h"

namespace fendu {

namespace {

// The row's polynomial in its order, then its rule's tenth.
double Polynomial(const Row& row, double x) {
    const std::array<double, 7>& c = row.c;
    double s = 0.0;
    switch (row.form.order) {
        case Order::kAscendingPowers:
            s = c[0];
            for (std::size_t k = 1; k <= static_cast<std::size_t>(row.form.degree); ++k) {
                double term = c[k] * x;
                for (std::size_t power = 1; power < k; ++power) term = term * x;
                s = s + term;
            }
            break;
        case Order::kEmfCubic:
            s = c[1] * x + c[0];
            s = s + (c[2] * x) * x;
            s = s + ((c[3] * x) * x) * x;
            break;
        case Order::kRtdCubic: {
            const double p = (x * c[2]) * x;
            const double q = x * c[1] + c[0];
            const double r = ((x * c[3]) * x) * x;
            s = (p + q) + r;
            break;
        }
    }
    if (row.rule == Rule::kPolynomialPlusTenth) s = s + 0.1;
    return s;
}

}  // namespace

double Evaluate(const Row& row, double x) {
    if (row.rule != Rule::kInverseOfForward) return Polynomial(row, x);
    const Inverse& inverse = *row.inverse;
    const auto forward = [&inverse](double t) { return ForwardOfRows(inverse.forward, t); };
    return InverseOfForward(forward, inverse.search, inverse.accepted, x);
}

const Row& ForwardRowAt(std::span<const Row> rows, double t) {
    const Row* row = rows.front().lower.AdmitsFromAbove(t) ? &rows.back() : &rows.front();
    for (const Row& candidate : rows)
        if (Holds(candidate, t)) row = &candidate;
    return *row;
}

double ForwardOfRows(std::span<const Row> rows, double t) {
    return Polynomial(ForwardRowAt(rows, t), t);  // forward rows are polynomials
}

double Cut(const Row& row, double value) {
    switch (row.form.output) {
        case Unit::kCelsius:
            return CutHundredths(value);
        case Unit::kMicrovolts:
            return std::floor(value) / 1000.0;
        case Unit::kMillivolts:
        case Unit::kOhms:
            break;
    }
    return CutThousandths(value);
}

}  // namespace fendu
