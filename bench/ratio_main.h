#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bench {

/// Prints as usual and keeps each benchmark's real and CPU time per iteration (the median of its repetitions
/// when repeated), for the closing ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    /// Colours only a terminal: a reporter of one's own does not get the library's colour flag.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark: one slow run must not move it.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                keep(name, run);
                hasMedian_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && hasMedian_.count(name) == 0) {
                keep(name, run);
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

    /// The same with CPU time, for benchmarks measuring the process's CPU time over all its threads.
    void printCpuRatio(const std::string& measured, const std::string& baseline,
                       const std::string& label) const {
        const auto top = cpuSecondsPerIteration_.find(measured);
        const auto bottom = cpuSecondsPerIteration_.find(baseline);
        if (top == cpuSecondsPerIteration_.end() || bottom == cpuSecondsPerIteration_.end() ||
            bottom->second <= 0)
            return;
        std::printf("%s: %.2f x\n", label.c_str(), top->second / bottom->second);
    }

    /// A benchmark's CPU time per iteration in its own time unit, when it ran.
    std::optional<double> cpuTimePerIteration(const std::string& name) const {
        const auto found = cpuSecondsPerIteration_.find(name);
        if (found == cpuSecondsPerIteration_.end()) return std::nullopt;
        return found->second;
    }

    /// A benchmark's real time per iteration in its own time unit, when it ran.
    std::optional<double> timePerIteration(const std::string& name) const {
        const auto found = secondsPerIteration_.find(name);
        if (found == secondsPerIteration_.end()) return std::nullopt;
        return found->second;
    }

private:
    void keep(const std::string& name, const Run& run) {
        secondsPerIteration_[name] = run.GetAdjustedRealTime();
        cpuSecondsPerIteration_[name] = run.GetAdjustedCPUTime();
    }

    std::map<std::string, double> secondsPerIteration_;
    std::map<std::string, double> cpuSecondsPerIteration_;
    std::set<std::string> hasMedian_;
};

/// Which of a benchmark's times a ratio compares.
enum class RatioClock { Real, Cpu };

/// A measured benchmark and its baseline, printed as a ratio under the label.
struct RatioPair {
    std::string measured;
    std::string baseline;
    std::string label;
};

/// Runs the registered benchmarks, then prints each measured one beside its baseline as a ratio.
inline int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs,
                         RatioClock clock = RatioClock::Real) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const RatioPair& pair : pairs) {
        if (clock == RatioClock::Cpu) {
            reporter.printCpuRatio(pair.measured, pair.baseline, pair.label);
        } else {
            reporter.printRatio(pair.measured, pair.baseline, pair.label);
        }
    }
    return 0;
}

/// The same for one pair.
inline int runWithRatio(int argc, char** argv, const std::string& measured, const std::string& baseline,
                        const std::string& label, RatioClock clock = RatioClock::Real) {
    return runWithRatios(argc, argv, {{measured, baseline, label}}, clock);
}

}  // namespace bench
