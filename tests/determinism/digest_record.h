// The record of a determinism digest: an FNV-1a 64 hash over the records' texts, with their count;
// with --dump the records themselves are printed instead, one a line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace fendu::determinism {

struct Digest {
    bool dump = false;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    std::uint64_t records = 0;

    void Record(const std::string& line) {
        for (const char c : line) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ULL;
        }
        ++records;
        if (dump) std::fputs(line.c_str(), stdout);
    }
};

}  // namespace fendu::determinism
