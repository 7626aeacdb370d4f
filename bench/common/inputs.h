// The realistic inputs the benchmarks draw from: per sensor type, the span of values a user types
// into each box and that the type accepts, and a uniform draw from such a span.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace fendu::bench {

struct Span {
    double lo;
    double hi;
};

// Whole degrees that pass the range check, per thermocouple type in list order.
inline constexpr std::array<Span, 8> kTcDegrees = {{{-50, 1799},
                                                    {-50, 1775},
                                                    {0, 1820},
                                                    {-150, 1372},
                                                    {-200, 1372},
                                                    {-270, 1000},
                                                    {-210, 1200},
                                                    {-270, 400}}};
// Accepted EMF in millivolts (for B from 0.001 mV, where conversion starts).
inline constexpr std::array<Span, 8> kTcMillivolts = {{{-0.236, 19.168},
                                                       {-0.227, 21.192},
                                                       {0.001, 13.82},
                                                       {-4.917, 54.873},
                                                       {-3.99, 50.084},
                                                       {-9.835, 76.373},
                                                       {-8.095, 69.553},
                                                       {-6.258, 20.872}}};
// Temperatures in degrees Celsius, per resistance-thermometer type in button order.
inline constexpr std::array<Span, 11> kRtdCelsius = {{{-200, 850},
                                                      {-200, 660},
                                                      {-200, 760},
                                                      {-50, 150},
                                                      {-50, 150},
                                                      {-50, 150},
                                                      {-200, 650},
                                                      {-200, 650},
                                                      {-50, 150},
                                                      {-200, 850},
                                                      {-200, 850}}};
// Resistances a sensor of the type actually shows, from its lowest temperature to the top of the
// accepted range (the gap below the first segment is left out: no sensor reads there).
inline constexpr std::array<Span, 11> kRtdOhms = {{{1.852, 39.048},
                                                   {18.52, 332.791},
                                                   {185.2, 3636.666},
                                                   {7.848, 16.427},
                                                   {39.242, 116.427},
                                                   {78.484, 164.27},
                                                   {7.949, 153.294},
                                                   {17.28, 333.247},
                                                   {41.596, 87.063},
                                                   {92.6, 1952.405},
                                                   {148.16, 3123.849}}};

// A uniformly drawn multiple of 1/per_unit inside the span.
inline double Draw(std::mt19937_64& rng, Span s, double per_unit) {
    const auto lo = static_cast<std::int64_t>(std::ceil(s.lo * per_unit));
    const auto hi = static_cast<std::int64_t>(std::floor(s.hi * per_unit));
    std::uniform_int_distribution<std::int64_t> pick(lo, hi);
    return static_cast<double>(pick(rng)) / per_unit;
}

}  // namespace fendu::bench
