#pragma once
// The console report as usual, plus a short table at the end: ticks per
// second, pixels per second, and the ratios the goals are stated in.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/replay_bench.hpp"

namespace ml::bench {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  struct Result {
    double seconds = 0;  // CPU time per iteration
    std::map<std::string, double> counters;
  };

  void ReportRuns(const std::vector<Run>& runs) override;
  // Null when the benchmark did not run (filtered out or failed).
  const Result* find(const std::string& name) const;

 private:
  std::map<std::string, Result> results_;
};

struct SummaryExtras {
  // Ticks of a run and its peak in kilobytes (-1: the run failed).
  std::vector<std::pair<uint32_t, long>> peaks;
  const ReplayFacts* replay = nullptr;
};

void print_summary(const SummaryReporter& results, const SummaryExtras& extras);

}  // namespace ml::bench
