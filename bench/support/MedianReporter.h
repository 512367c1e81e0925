// Prints Google Benchmark's usual console table and keeps, per benchmark,
// the median time of its repetitions and the largest value each counter took,
// so a program can compare benchmarks of the same run.
#ifndef WEB_BENCH_MEDIANREPORTER_H_
#define WEB_BENCH_MEDIANREPORTER_H_

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  struct Result {
    double medianNs = 0;
    std::map<std::string, double> maxCounters;
    bool failed = false;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) Keep(run);
  }

  // Empty when the benchmark did not run.
  const Result* Find(const std::string& name) const {
    auto found = results_.find(name);
    return found == results_.end() ? nullptr : &found->second;
  }

 private:
  void Keep(const Run& run) {
    Result& result = results_[run.run_name.function_name];
    if (run.error_occurred) result.failed = true;
    if (run.run_type == Run::RT_Aggregate) {
      if (run.aggregate_name == "median") result.medianNs = ToNs(run.GetAdjustedRealTime(), run);
      return;
    }
    for (const auto& [name, counter] : run.counters) {
      auto [slot, inserted] = result.maxCounters.emplace(name, counter.value);
      if (!inserted) slot->second = std::max(slot->second, double(counter.value));
    }
  }

  static double ToNs(double time, const Run& run) {
    return time * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }

  std::map<std::string, Result> results_;
};

}  // namespace bench

#endif  // WEB_BENCH_MEDIANREPORTER_H_
