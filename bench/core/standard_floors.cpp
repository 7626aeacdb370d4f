#include "standard_floors.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The core's own coefficient texts, private to the core: the floors evaluate the same functions.
#include "standard_data.h"
#include "standard_function.h"

namespace fendu::bench {
namespace {

struct Piece {
    double to;  // the last temperature it serves
    std::vector<double> c;
    bool exponential = false;
    double a0 = 0, a1 = 0, a2 = 0;
};

double Value(std::string_view text) {
    const standard::Decimal d = standard::ParseDecimal(text);
    long double power = 1;
    for (int i = 0; i < std::abs(d.exponent); ++i) power *= 10;
    const auto mantissa = static_cast<long double>(d.mantissa);
    return static_cast<double>(d.exponent < 0 ? mantissa / power : mantissa * power);
}

std::vector<Piece> Pieces(const Sensor& type) {
    std::vector<Piece> pieces;
    if (const TcType* tc = std::get_if<TcType>(&type)) {
        for (const auto& t : standard::Tabulated()[static_cast<std::size_t>(*tc)].pieces) {
            Piece piece{static_cast<double>(t.to_thousandths) / 1000, {}};
            for (std::string_view c : t.c) piece.c.push_back(Value(c));
            if (!t.a0.empty())
                piece = {piece.to, piece.c, true, Value(t.a0), Value(t.a1), Value(t.a2)};
            pieces.push_back(piece);
        }
        return pieces;
    }
    double r0 = 0;
    switch (std::get<RtdType>(type)) {
        case RtdType::Pt10:
            r0 = 10;
            break;
        case RtdType::Pt100:
            r0 = 100;
            break;
        case RtdType::Pt500:
            r0 = 500;
            break;
        case RtdType::Pt800:
            r0 = 800;
            break;
        case RtdType::Pt1000:
            r0 = 1000;
            break;
        default:
            return pieces;
    }
    const double a = Value(standard::kCallendarA), b = Value(standard::kCallendarB),
                 c = Value(standard::kCallendarC);
    pieces.push_back({0, {r0, r0 * a, r0 * b, -100 * r0 * c, r0 * c}});
    pieces.push_back({850, {r0, r0 * a, r0 * b}});
    return pieces;
}

const std::vector<Piece>& PiecesOf(const Sensor& type) {
    static const std::array<std::vector<Piece>, kSensors.size()> all = [] {
        std::array<std::vector<Piece>, kSensors.size()> pieces;
        for (const Sensor& s : kSensors) pieces[SensorIndex(s)] = Pieces(s);
        return pieces;
    }();
    return all[SensorIndex(type)];
}

const Piece* PieceAt(const std::vector<Piece>& pieces, double t) {
    if (pieces.empty()) return nullptr;
    for (const Piece& piece : pieces)
        if (t <= piece.to) return &piece;
    return &pieces.back();
}

}  // namespace

double HornerFloor(const Sensor& type, double celsius) {
    const Piece* piece = PieceAt(PiecesOf(type), celsius);
    if (!piece) return 0;
    double sum = 0;
    for (std::size_t i = piece->c.size(); i-- > 0;) sum = sum * celsius + piece->c[i];
    if (piece->exponential) {
        const double d = celsius - piece->a2;
        sum += piece->a0 * std::exp(piece->a1 * d * d);
    }
    return sum;
}

double NewtonFloor(const Sensor& type, double signal) {
    const std::vector<Piece>& pieces = PiecesOf(type);
    if (pieces.empty()) return 0;
    const Piece& at_zero = *PieceAt(pieces, 0);
    double t = (signal - at_zero.c[0]) / at_zero.c[1];
    for (int step = 0; step < 3; ++step) {
        const Piece& piece = *PieceAt(pieces, t);
        double sum = 0;
        double slope = 0;
        for (std::size_t i = piece.c.size(); i-- > 0;) {
            slope = slope * t + sum;
            sum = sum * t + piece.c[i];
        }
        if (piece.exponential) {
            const double d = t - piece.a2;
            const double term = piece.a0 * std::exp(piece.a1 * d * d);
            sum += term;
            slope += term * 2 * piece.a1 * d;
        }
        t -= (sum - signal) / slope;
    }
    return t;
}

}  // namespace fendu::bench
