// What the partner box shows after one change of an entry box, as the benchmarks compare it.
#pragma once

#include <string>

namespace fendu::bench {

struct Shown {
    bool out_of_range = false;
    std::string text;  // the text the partner box shows last; empty when nothing is written

    friend bool operator==(const Shown&, const Shown&) = default;
};

}  // namespace fendu::bench
