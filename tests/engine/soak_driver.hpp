#pragma once
// Drives engines for a budget of ticks on keystrokes from a source, with the
// invariant checker after every return of run(). When the program quits, a
// fresh engine starts and the run goes on. Shared by the soak test and the
// keystroke fuzzer.
//
// A source provides:
//   uint16_t seed()                 the seed of the next fresh engine
//   bool at_tick(Engine&)           keys due at the start of the next tick;
//                                   false: the run ends here
//   bool at_read(Engine&)           a key for a read that waits; false: no
//                                   keys left, the run ends
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/engine.hpp"
#include "tests/engine/invariants.hpp"

namespace ml::test {

struct SoakStats {
  uint64_t ticks = 0;
  uint64_t checks = 0;
  uint64_t steps_checked = 0;  // ticks whose step from the one before was checked
  uint64_t engines = 0;  // engines started; each but the last ended by quitting
  uint64_t violations = 0;
  std::vector<std::string> first_violations;  // up to kKeptViolations
  // Coverage: what the run went through.
  std::array<bool, 7> screens{};  // by EngineScreen
  std::array<bool, kElementCount> active{};
  uint64_t auto_steps = 0;
  uint64_t fifo_wraps = 0;
  uint64_t star_restarts = 0;  // insets taken
  uint64_t point_restarts = 0;
  uint64_t colour_wraps = 0;

  static constexpr std::size_t kKeptViolations = 20;
  bool all_screens() const {
    for (EngineScreen s : {EngineScreen::Title, EngineScreen::Pattern, EngineScreen::Options,
                           EngineScreen::Exit, EngineScreen::Closing})
      if (!screens[static_cast<std::size_t>(s)]) return false;
    return true;
  }
  std::size_t elements_seen() const {
    std::size_t n = 0;
    for (bool b : active) n += b;
    return n;
  }
};

namespace soak_detail {
// What the coverage counters compare with: the engine as last seen.
struct Last {
  uint8_t record_position = 0;
  uint8_t colour_cursor = 0;
  uint8_t inset_cursor = 0;
  int16_t point_cursor = 0;
};

inline void observe(SoakStats& st, Last& last, const Engine& e, bool fresh) {
  st.screens[static_cast<std::size_t>(e.screen_shown())] = true;
  const PatternState& p = e.pattern();
  for (int cat = 0; cat < kElementCount; ++cat)
    if (p.records[cat].active == 1) st.active[cat] = true;
  const AutoDesigner& a = e.auto_designer();
  if (!fresh) {
    if (a.record_position != last.record_position) {
      ++st.auto_steps;
      // From the last position back to the first; a new run records at 1-5.
      if (last.record_position == AutoDesigner::kFifoLast && a.record_position == 1)
        ++st.fifo_wraps;
    }
    st.star_restarts += static_cast<uint8_t>(p.inset_cursor - last.inset_cursor);
    if (p.colour_cursor < last.colour_cursor) ++st.colour_wraps;
    if (p.point_cursor < last.point_cursor) ++st.point_restarts;
  }
  last = {a.record_position, p.colour_cursor, p.inset_cursor, p.point_cursor};
}
}  // namespace soak_detail

template <class Source>
SoakStats run_soak(Source& source, uint64_t tick_budget) {
  SoakStats st;
  InvariantChecker checker;
  soak_detail::Last last;
  auto engine = std::make_unique<Engine>(source.seed());
  ++st.engines;
  bool fresh = true;
  uint64_t ended_ticks = 0;  // ticks of the engines that have quit
  for (;;) {
    const EngineResult r = engine->run();
    bool done = false;
    switch (r.event) {
      case EngineEvent::TickDue:
        done = ended_ticks + engine->ticks() >= tick_budget || !source.at_tick(*engine);
        break;
      case EngineEvent::NeedKey:
        if (!source.at_read(*engine)) done = true;
        break;
      case EngineEvent::Wait:
        break;
      case EngineEvent::Exit:
        ended_ticks += engine->ticks();
        engine = std::make_unique<Engine>(source.seed());
        ++st.engines;
        checker.reset();
        fresh = true;
        continue;
    }
    ++st.checks;
    for (std::string& v : checker.check(*engine, r.event)) {
      ++st.violations;
      if (st.first_violations.size() < SoakStats::kKeptViolations)
        st.first_violations.push_back("engine " + std::to_string(st.engines) + ", " +
                                      std::move(v));
    }
    soak_detail::observe(st, last, *engine, fresh);
    fresh = false;
    if (done) break;
  }
  st.ticks = ended_ticks + engine->ticks();
  st.steps_checked = checker.steps_checked();
  return st;
}

}  // namespace ml::test
