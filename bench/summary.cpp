/*
 * Collects the figures of each benchmark as it is reported and prints them at the end as tables,
 * with verdicts against the goals. ReportRuns() passes the runs on to the usual console output,
 * then files a result under the function name, where the tables look it up through find(). A
 * benchmark without a result loses its row, and the tick and primitive tables print no heading
 * without a row. print_summary() therefore belongs after the benchmarks have run.
 */
#include "bench/summary.hpp"

#include <cstdio>
#include <string_view>

namespace ml::bench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // With repetitions the median stands for the benchmark; it is reported
    // after the single runs and replaces them.
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
    Result r;
    // The adjusted time is per iteration in the run's own unit, and the multiplier is units per
    // second: 5 ms / 1000 gives 0.005 s.
    r.seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
    // The key leaves out arguments and repetitions, so runs of one function share an entry and the
    // last one stays.
    results_[run.run_name.function_name] = std::move(r);
  }
}

// The pointer leads into results_. Adding other benchmarks leaves it valid, but a later run of the
// same name changes what it points to.
const SummaryReporter::Result* SummaryReporter::find(const std::string& name) const {
  const auto it = results_.find(name);
  return it == results_.end() ? nullptr : &it->second;
}

namespace {

// A missing counter reads as 0, so callers that divide by one check it first.
double counter(const SummaryReporter::Result& r, const std::string& name) {
  const auto it = r.counters.find(name);
  return it == r.counters.end() ? 0 : it->second;
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// Each key is appended to "BM_pattern_key/" and must match the registered benchmark name exactly;
// one that does not match is skipped silently.
constexpr std::string_view kHeavyKeys[] = {"F", "Q", "'", "i", "x", "~",
                                           "A", "3", "Space", "Enter", "PgUp"};
constexpr double kTickGoal = 20'000;
constexpr double kSdlGoal = 3;    // SDL's time over ours, at least
constexpr double kFloorGoal = 2;  // our time over the floor's, at most

// The caller's flag makes the first row that has a result print the heading, and later rows skip
// it.
void heading(bool& printed, const char* text) {
  if (!printed) std::printf("%s", text);
  printed = true;
}

void ticks_table(const SummaryReporter& results) {
  bool printed = false;
  constexpr const char* kHeading =
      "\nHeadless ticks per second (no trace, no window, one thread; CPU time)\n"
      "  workload                                  ticks/s\n";
  if (const auto* r = results.find("BM_auto_design")) {
    heading(printed, kHeading);
    // At 30,000 ticks per second this prints "met (1.5x)".
    const double tps = counter(*r, "ticks_per_s");
    std::printf("  %-34s %14.0f   goal >= %.0f: %s (%.1fx)\n", "auto design, 20,000 ticks", tps,
                kTickGoal, verdict(tps >= kTickGoal), tps / kTickGoal);
  }
  for (std::string_view key : kHeavyKeys) {
    const std::string name = "BM_pattern_key/" + std::string(key);
    if (const auto* r = results.find(name)) {
      heading(printed, kHeading);
      const std::string label = "key " + std::string(key) + ", 2,000 ticks";
      std::printf("  %-34s %14.0f\n", label.c_str(), counter(*r, "ticks_per_s"));
    }
  }
}

void primitives_table(const SummaryReporter& results) {
  struct Row {
    const char* name;
    const char* label;
  };
  static constexpr Row kRows[] = {
      {"BM_lines_solid", "lines 1-476 px, 8 octants, solid"},
      {"BM_lines_styled", "the same lines, styled 0x3C3C"},
      {"BM_ellipse_outlines", "circle outlines, radius 1-225"},
      {"BM_filled_rectangle_masked", "640x480 filled, fill mask"},
      {"BM_stroke_text_4x", "10-character stroke text, 4x"},
  };
  bool printed = false;
  for (const Row& row : kRows) {
    const auto* r = results.find(row.name);
    if (!r) continue;
    heading(printed,
            "\nPrimitives (CPU time)\n"
            "  primitive                                 calls/s      Mpixels/s   ns/pixel\n");
    // 250 million pixels per second print as 250.0 Mpixels/s and 4.00 ns/pixel; a rate of 0 prints
    // 0 instead of dividing by it.
    const double pps = counter(*r, "pixels_per_s");
    std::printf("  %-34s %14.0f %14.1f %10.2f\n", row.label, counter(*r, "calls_per_s"),
                pps / 1e6, pps > 0 ? 1e9 / pps : 0);
  }
}

void replay_table(const SummaryReporter& results, const ReplayFacts* facts) {
  // The facts give the counts and the benchmark gives the times, so the table needs both.
  const auto* r = results.find("BM_replay_side_by_side");
  if (!facts || !r) return;
  std::printf("\nThe same calls (auto design, 20,000 ticks: %zu lines, %zu pixels, %zu ellipses;"
              " %zu pixel stores)\nreplayed in turn, the fastest of %d rounds each\n",
              facts->lines, facts->pixels, facts->ellipses, facts->stores, facts->rounds);
  std::printf("  %-34s %14s %14s %10s\n", "replayed through", "ms/replay", "Mpixels/s",
              "ns/pixel");
  const double stores = static_cast<double>(facts->stores);
  // Both rates come from the same store count, which makes the rows comparable: 2,000,000 stores
  // in 10 ms are 200.0 Mpixels/s and 5.00 ns/pixel.
  auto row = [&](const char* label, double ms) {
    std::printf("  %-34s %14.2f %14.1f %10.2f\n", label, ms,
                ms > 0 ? stores / ms / 1e3 : 0, stores > 0 ? ms * 1e6 / stores : 0);
  };
  const double ours = counter(*r, "ours_ms"), sdl = counter(*r, "sdl_ms"),
               floor = counter(*r, "floor_ms");
  row("our raster", ours);
  row("SDL2 software renderer", sdl);
  row("stores alone (the floor)", floor);
  // These two times are divisors below; SDL's is only ever divided, so a 0 there prints a ratio of
  // 0 and misses its goal.
  if (ours > 0 && floor > 0) {
    // The goals run in opposite directions: with SDL at 30 ms, ours at 10 and the floor at 6, the
    // ratios are 3.00 (at least 3, met) and 1.67 (at most 2, met).
    std::printf("  SDL time / our time   %6.2f   goal >= %.0f: %s\n", sdl / ours, kSdlGoal,
                verdict(sdl / ours >= kSdlGoal));
    std::printf("  our time / floor time %6.2f   goal <= %.0f: %s\n", ours / floor, kFloorGoal,
                verdict(ours / floor <= kFloorGoal));
    std::printf("  SDL time / floor time %6.2f\n", sdl / floor);
  }
  std::printf("  SDL's picture equals ours on %.1f%% of the screen\n",
              facts->sdl_agreement * 100);
}

}  // namespace

void print_summary(const SummaryReporter& results, const SummaryExtras& extras) {
  std::printf("\n== Summary ==\n");
  ticks_table(results);
  primitives_table(results);
  replay_table(results, extras.replay);
  if (!extras.peaks.empty()) std::printf("\nPeak resident memory of the program, headless in auto design\n");
  for (const auto& [ticks, kb] : extras.peaks) {
    // A tick count of 0 marks the run that only starts the program.
    const std::string label =
        ticks > 0 ? std::to_string(ticks) + " ticks" : std::string("--version (start-up alone)");
    if (kb >= 0)
      std::printf("  %-34s %10ld kB\n", label.c_str(), kb);
    else
      std::printf("  %-34s the program could not be run\n", label.c_str());
  }
  std::fflush(stdout);
}

}  // namespace ml::bench
