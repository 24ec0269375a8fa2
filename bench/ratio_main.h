#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bench {

/// Prints as usual and keeps each benchmark's real time per iteration (the median of its repetitions when
/// repeated), for the closing ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark: one slow run must not move it.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                secondsPerIteration_[name] = run.GetAdjustedRealTime();
                hasMedian_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && hasMedian_.count(name) == 0) {
                secondsPerIteration_[name] = run.GetAdjustedRealTime();
            }
        }
    }

    /// Prints "label: R x", R being the measured benchmark's time over the baseline's, when both ran.
    void printRatio(const std::string& measured, const std::string& baseline,
                    const std::string& label) const {
        const auto top = secondsPerIteration_.find(measured);
        const auto bottom = secondsPerIteration_.find(baseline);
        if (top == secondsPerIteration_.end() || bottom == secondsPerIteration_.end() || bottom->second <= 0)
            return;
        std::printf("%s: %.2f x\n", label.c_str(), top->second / bottom->second);
    }

    /// A benchmark's real time per iteration in its own time unit, when it ran.
    std::optional<double> timePerIteration(const std::string& name) const {
        const auto found = secondsPerIteration_.find(name);
        if (found == secondsPerIteration_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, double> secondsPerIteration_;
    std::set<std::string> hasMedian_;
};

/// Runs the registered benchmarks, then prints the measured one beside its baseline as a ratio.
inline int runWithRatio(int argc, char** argv, const std::string& measured, const std::string& baseline,
                        const std::string& label) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio(measured, baseline, label);
    return 0;
}

}  // namespace bench
