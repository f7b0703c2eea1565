#pragma once
// Runs an element from a given state until that state comes round again and
// records which frames drew nothing and which took colours.
#include <vector>

#include "element_fixture.hpp"

namespace ml::test {

struct CycleProfile {
  int frames = 0;              // frames until the watched state first recurs
  std::vector<int> silent;     // frames (from 1) that made no graphics call
  std::vector<int> renewals;   // frames that took a colour, once per colour
};

// `watched` is the element's state inside f.states; gives up after `limit`.
template <class State>
CycleProfile run_cycle(ElementFixture& f, int cat, const State& watched, int limit = 2000) {
  const State start = watched;
  CycleProfile prof;
  while (prof.frames < limit) {
    const uint8_t cursor = f.pattern.colour_cursor;
    const bool silent = f.step(cat).empty();
    ++prof.frames;
    if (silent) prof.silent.push_back(prof.frames);
    for (uint8_t c = cursor; c != f.pattern.colour_cursor; ++c)
      prof.renewals.push_back(prof.frames);
    if (watched == start) break;
  }
  return prof;
}

// Frames first ... last.
inline std::vector<int> frame_range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

}  // namespace ml::test
