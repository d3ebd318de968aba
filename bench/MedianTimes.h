#pragma once
// Runs the registered benchmarks repeated and interleaved (so that a busy machine disturbs every side
// alike), prints them as usual, and gives back the median CPU time per iteration of each, for the
// ratios a benchmark prints at the end.
//
//   int main(int argc, char** argv) {
//       const auto times = bench::RunForMedians(argc, argv);
//       if (!times) return 1;
//       std::printf("ratio %.3f\n", times->Ratio("BM_Ours", "BM_Theirs"));
//   }

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class MedianTimes {
public:
    // Seconds per iteration, 0 when the benchmark did not run.
    double Seconds(const std::string& name) const {
        const auto it = _seconds.find(name);
        return it == _seconds.end() ? 0.0 : it->second;
    }
    // ours / theirs, 0 when either did not run.
    double Ratio(const std::string& ours, const std::string& theirs) const {
        const double a = Seconds(ours);
        const double b = Seconds(theirs);
        return a == 0 || b == 0 ? 0.0 : a / b;
    }
    std::map<std::string, double>& seconds() { return _seconds; }

private:
    std::map<std::string, double> _seconds;
};

namespace detail {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(MedianTimes& times) : _times(times) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                _times.seconds()[run.run_name.function_name] = run.GetAdjustedCPUTime() * 1e-9;
        ConsoleReporter::ReportRuns(runs);
    }

private:
    MedianTimes& _times;
};

}  // namespace detail

// None when the command line has arguments the benchmark library does not know.
inline std::optional<MedianTimes> RunForMedians(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {interleave, aggregates});
    argc = static_cast<int>(args.size());
    benchmark::Initialize(&argc, args.data());
    if (benchmark::ReportUnrecognizedArguments(argc, args.data())) return std::nullopt;
    MedianTimes times;
    detail::MedianReporter reporter(times);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return times;
}

}  // namespace bench
