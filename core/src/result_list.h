// The results of one conversion: every segment whose interval holds the input contributes one, in
// the order the segments are tested. At a shared bound two segments match, so a list holds at most
// two; the last one is what the partner box ends up showing.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace fendu {

template <typename T>
class ResultList {
public:
    static constexpr std::size_t kCapacity = 2;

    constexpr void push_back(const T& value) {
        assert(size_ < kCapacity);
        items_[size_++] = value;
    }

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }

private:
    std::array<T, kCapacity> items_{};
    std::size_t size_ = 0;
};

// The answer of a conversion: out of range, or the (possibly empty) ordered list of results.
// An empty list means the input lies in the type's range but in no segment.
template <typename T>
struct Conversion {
    bool out_of_range = false;
    ResultList<T> results;
};

}  // namespace fendu
