#pragma once
// What the side-by-side replay measured beyond its times, for the summary.
#include <cstddef>

namespace ml::bench {

struct ReplayFacts {
  std::size_t lines = 0, pixels = 0, ellipses = 0;
  std::size_t stores = 0;      // pixels our raster stores in one replay
  double sdl_agreement = 0;    // share of the final picture SDL drew alike
  int rounds = 0;              // replays through each renderer
};

// Null until a replay benchmark has set the workload up, or when it failed.
const ReplayFacts* replay_facts();

}  // namespace ml::bench
