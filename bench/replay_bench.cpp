// The auto design workload's line, pixel and ellipse calls, recorded once
// and replayed through our raster, through SDL2's software renderer, and as
// a plain loop storing the pixels our raster stored, at the same addresses
// in the same order (the floor).
#include "bench/replay_bench.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/call_recording.hpp"
#include "bench/engine_runs.hpp"
#include "bench/sdl_replay.hpp"

namespace ml::bench {
namespace {

constexpr uint32_t kRecordedTicks = 20'000;
constexpr int kRounds = 9;

struct Workload {
  Recording recording;
  ReplayFacts facts;
  std::string error;
  bool ok = false;
};

const Workload* built = nullptr;  // once a benchmark has asked for it

const Workload& workload() {
  static const std::unique_ptr<Workload> w = [] {
    auto v = std::make_unique<Workload>();
    Recording& r = v->recording;
    v->ok = record_workload(kAutoScript, kAutoFirstTick, kRecordedTicks, r, v->error);
    if (!v->ok) return v;
    v->facts = {r.lines, r.pixels, r.ellipses, r.stores.size(), 0, kRounds};
    SdlReplay sdl(r);
    if (!sdl.ok()) {
      v->ok = false;
      v->error = std::string("SDL: ") + SDL_GetError();
      return v;
    }
    sdl.load(*r.before);
    sdl.run();
    v->facts.sdl_agreement = sdl.agreement(*r.after);
    return v;
  }();
  built = w.get();
  return *w;
}

bool ready(benchmark::State& state) {
  if (workload().ok) return true;
  state.SkipWithError(workload().error.c_str());
  return false;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double fastest(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// The floor: nothing but the stores. Unrolled, as the compiler leaves it
// rolled, to make the floor as low as a plain loop gets.
void store_all(const std::vector<uint32_t>& stores, uint8_t* pixels) {
#pragma GCC unroll 8
  for (uint32_t s : stores)
    pixels[s & kStoreOffsetMask] = static_cast<uint8_t>(s >> kStoreColourShift);
}

// One round replays the whole workload through each renderer in turn, so
// a change in the machine's load falls on all three alike; each
// renderer's time is its fastest round, the one least disturbed by other
// work on a shared machine.
void BM_replay_side_by_side(benchmark::State& state) {
  if (!ready(state)) return;
  const Recording& r = workload().recording;
  auto ours = std::make_unique<Screen>(*r.before);
  auto floor = std::make_unique<Screen>(*r.before);
  SdlReplay sdl(r);
  sdl.load(*r.before);
  std::vector<double> ours_s, sdl_s, floor_s;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (const RasterCall& c : r.calls) draw_call(*ours, c, r.fills);
    benchmark::ClobberMemory();
    ours_s.push_back(seconds_since(start));

    start = std::chrono::steady_clock::now();
    sdl.run();
    sdl_s.push_back(seconds_since(start));

    start = std::chrono::steady_clock::now();
    store_all(r.stores, floor->pixels.data());
    benchmark::ClobberMemory();
    floor_s.push_back(seconds_since(start));
  }
  state.counters["ours_ms"] = fastest(ours_s) * 1e3;
  state.counters["sdl_ms"] = fastest(sdl_s) * 1e3;
  state.counters["floor_ms"] = fastest(floor_s) * 1e3;
}
BENCHMARK(BM_replay_side_by_side)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

const ReplayFacts* replay_facts() {
  return built && built->ok ? &built->facts : nullptr;
}

}  // namespace ml::bench
