// moirelight_bench: Google Benchmark's own options, plus
// --skip_peak_memory to leave out the memory runs. The peak of a short run
// beside that of a long one shows that nothing grows as ticks go by.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/peak_memory.hpp"
#include "bench/replay_bench.hpp"
#include "bench/summary.hpp"

int main(int argc, char** argv) {
  constexpr uint32_t kPeakTicks[] = {0, 1'000, 100'000};  // 0: start-up alone
  bool peak_memory = true;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--skip_peak_memory") == 0)
      peak_memory = false;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  ml::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  ml::bench::SummaryExtras extras;
  extras.replay = ml::bench::replay_facts();
  if (peak_memory)
    for (uint32_t ticks : kPeakTicks)
      extras.peaks.emplace_back(ticks, ml::bench::headless_peak_kb(ticks));
  ml::bench::print_summary(reporter, extras);
  return 0;
}
