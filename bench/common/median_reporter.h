// A console reporter that also keeps the median of every benchmark (or its one run), per item in
// nanoseconds, for the summaries the core's benchmark programs print after Google Benchmark's own
// table.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace fendu::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Items per iteration, by benchmark name; a benchmark not named here is only printed.
    explicit MedianReporter(const std::map<std::string, double>& items)
        : ConsoleReporter(OO_Tabular), items_(items) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single) continue;
            const std::string name = run.run_name.function_name;
            const auto items = items_.find(name);
            if (items == items_.end()) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            ns_[name] = seconds * 1e9 / items->second;
        }
    }

protected:
    // The median per item in nanoseconds; 0 for a benchmark that did not run.
    double Get(const std::string& name) const {
        const auto it = ns_.find(name);
        return it == ns_.end() ? 0.0 : it->second;
    }

private:
    const std::map<std::string, double>& items_;
    std::map<std::string, double> ns_;
};

}  // namespace fendu::bench
