#pragma once
// A small harness for element tests: a traced Gfx over a fresh pattern
// state, with helpers to run steps and read back the calls they made.
#include <sstream>
#include <string>
#include <vector>

#include "elements/element_pass.hpp"
#include "elements/pattern_state.hpp"
#include "elements/random.hpp"
#include "gfx/gfx.hpp"
#include "gfx/trace.hpp"

namespace ml::test {

struct ElementFixture {
  Gfx gfx;
  std::string out;
  Trace trace{&out};
  PatternState pattern;
  Random random{1};
  ElementStates states;
  ElementContext ctx{gfx, pattern, random};

  ElementFixture() { gfx.set_trace(&trace); }

  // Runs one step of the element at catalogue index `cat` and returns the
  // trace lines it produced.
  std::vector<std::string> step(int cat) {
    out.clear();
    element_step(states, cat, ctx);
    return lines();
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
  // Puts an element in cycling mode with a known colour.
  void cycling(int cat, int16_t colour) {
    pattern.records[cat].active = 1;
    pattern.records[cat].cycling = 1;
    pattern.records[cat].colour = colour;
  }
};

}  // namespace ml::test
