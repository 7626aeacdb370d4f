// Google Benchmark's command line for the core's benchmark programs: defaults that give stable
// medians (15 repetitions, randomly interleaved, aggregates only), then the program's own
// arguments, which come later and win.
#pragma once

#include <string>
#include <vector>

namespace fendu::bench {

class Arguments {
public:
    Arguments(int argc, char** argv) {
        texts_ = {"--benchmark_repetitions=15", "--benchmark_report_aggregates_only=true",
                  "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.05"};
        pointers_.push_back(argv[0]);
        for (std::string& text : texts_) pointers_.push_back(text.data());
        for (int i = 1; i < argc; ++i) pointers_.push_back(argv[i]);
        count_ = static_cast<int>(pointers_.size());
    }

    int* count() { return &count_; }
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

}  // namespace fendu::bench
