#include "big_integer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstddef>

namespace fendu {
namespace {

using Limbs = std::vector<std::uint32_t>;

int CompareMagnitudes(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

Limbs AddMagnitudes(const Limbs& a, const Limbs& b) {
    Limbs sum(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        carry += (i < a.size() ? a[i] : 0u);
        carry += (i < b.size() ? b[i] : 0u);
        sum[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    return sum;
}

// a - b, where the magnitude a is at least b.
Limbs SubtractMagnitudes(const Limbs& a, const Limbs& b) {
    Limbs difference(a.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(a[i]) - borrow -
                         static_cast<std::int64_t>(i < b.size() ? b[i] : 0u);
        borrow = d < 0 ? 1 : 0;
        if (d < 0) d += std::int64_t{1} << 32;
        difference[i] = static_cast<std::uint32_t>(d);
    }
    return difference;
}

}  // namespace

BigInteger::BigInteger(std::int64_t value) {
    negative_ = value < 0;
    // The magnitude of the most negative value too, without overflow.
    std::uint64_t magnitude = negative_ ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
    while (magnitude != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(magnitude));
        magnitude >>= 32;
    }
}

void BigInteger::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    if (limbs_.empty()) negative_ = false;
}

BigInteger BigInteger::PowerOfTen(int exponent) {
    BigInteger power(1);
    for (; exponent >= 9; exponent -= 9) power = power * BigInteger(1000000000);
    std::int64_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 10;
    return power * BigInteger(rest);
}

BigInteger BigInteger::PowerOfTwo(int exponent) { return BigInteger(1).ShiftedLeft(exponent); }

BigInteger BigInteger::Magnitude() const {
    BigInteger magnitude = *this;
    magnitude.negative_ = false;
    return magnitude;
}

BigInteger BigInteger::operator-() const {
    BigInteger negated = *this;
    negated.negative_ = !negative_;
    negated.Trim();
    return negated;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    BigInteger sum;
    if (a.negative_ == b.negative_) {
        sum.limbs_ = AddMagnitudes(a.limbs_, b.limbs_);
        sum.negative_ = a.negative_;
    } else if (CompareMagnitudes(a.limbs_, b.limbs_) >= 0) {
        sum.limbs_ = SubtractMagnitudes(a.limbs_, b.limbs_);
        sum.negative_ = a.negative_;
    } else {
        sum.limbs_ = SubtractMagnitudes(b.limbs_, a.limbs_);
        sum.negative_ = b.negative_;
    }
    sum.Trim();
    return sum;
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) { return a + (-b); }

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    BigInteger product;
    if (a.limbs_.empty() || b.limbs_.empty()) return product;
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j];
            product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.negative_ = a.negative_ != b.negative_;
    product.Trim();
    return product;
}

int Compare(const BigInteger& a, const BigInteger& b) {
    if (a.Sign() != b.Sign()) return a.Sign() < b.Sign() ? -1 : 1;
    const int magnitudes = CompareMagnitudes(a.limbs_, b.limbs_);
    return a.negative_ ? -magnitudes : magnitudes;
}

BigInteger BigInteger::ShiftedLeft(int bits) const {
    assert(bits >= 0 && bits <= kMaxBits);
    BigInteger shifted;
    if (limbs_.empty()) return shifted;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    shifted.limbs_.assign(limbs_.size() + whole + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t moved = static_cast<std::uint64_t>(limbs_[i]) << part;
        shifted.limbs_[i + whole] |= static_cast<std::uint32_t>(moved);
        shifted.limbs_[i + whole + 1] |= static_cast<std::uint32_t>(moved >> 32);
    }
    shifted.negative_ = negative_;
    shifted.Trim();
    return shifted;
}

BigInteger BigInteger::ShiftedRight(int bits) const {
    BigInteger shifted;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    if (whole >= limbs_.size()) return shifted;
    shifted.limbs_.assign(limbs_.size() - whole, 0);
    for (std::size_t i = 0; i < shifted.limbs_.size(); ++i) {
        std::uint64_t window = limbs_[i + whole];
        if (i + whole + 1 < limbs_.size())
            window |= static_cast<std::uint64_t>(limbs_[i + whole + 1]) << 32;
        shifted.limbs_[i] = static_cast<std::uint32_t>(window >> part);
    }
    shifted.negative_ = negative_;
    shifted.Trim();
    return shifted;
}

BigInteger BigInteger::DividedBy(std::uint32_t divisor) const {
    BigInteger quotient = *this;
    std::uint64_t remainder = 0;
    for (std::size_t i = quotient.limbs_.size(); i-- > 0;) {
        remainder = (remainder << 32) | quotient.limbs_[i];
        quotient.limbs_[i] = static_cast<std::uint32_t>(remainder / divisor);
        remainder %= divisor;
    }
    quotient.Trim();
    return quotient;
}

BigInteger BigInteger::DividedByPowerOfTen(int exponent) const {
    // Rounding towards zero at every step rounds the whole quotient towards zero.
    BigInteger quotient = *this;
    for (; exponent >= 9; exponent -= 9) quotient = quotient.DividedBy(1000000000);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 10;
    return quotient.DividedBy(rest);
}

int BigInteger::Bits() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) +
           static_cast<int>(std::bit_width(limbs_.back()));
}

std::string BigInteger::Text() const {
    if (limbs_.empty()) return "0";
    // Nine decimal digits at a time, least significant first.
    std::vector<std::uint32_t> groups;
    Limbs rest = limbs_;
    while (!rest.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = rest.size(); i-- > 0;) {
            remainder = (remainder << 32) | rest[i];
            rest[i] = static_cast<std::uint32_t>(remainder / 1000000000);
            remainder %= 1000000000;
        }
        groups.push_back(static_cast<std::uint32_t>(remainder));
        while (!rest.empty() && rest.back() == 0) rest.pop_back();
    }
    const auto digits = [](std::uint32_t group) {
        char buffer[16];
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, group).ptr);
    };
    std::string text = negative_ ? "-" : "";
    text += digits(groups.back());
    for (std::size_t i = groups.size() - 1; i-- > 0;) {
        const std::string group = digits(groups[i]);
        text += std::string(9 - group.size(), '0') + group;
    }
    return text;
}

}  // namespace fendu
