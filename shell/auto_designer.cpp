#include "shell/auto_designer.hpp"

namespace ml {

namespace {
uint8_t advance(uint8_t position) {
  return position == AutoDesigner::kFifoLast ? 1 : static_cast<uint8_t>(position + 1);
}
}  // namespace

void install_startup_pattern(AutoDesigner& a, PatternState& p, ElementStates& e) {
  a.state = AutoDesigner::kRunning;
  for (int cat = 1; cat < kElementCount; ++cat) {
    p.records[cat].active = 0;
    if (has_colour_mode(cat)) p.records[cat].cycling = 1;
  }
  restart_stepped_lines(p, e);
  p.line_style_selector = 0;
  a.record_position = 1;
  a.retire_position = 1;
  a.repeat_counter = 4;
}

void auto_step(AutoDesigner& a, ElementStates& e, ElementContext& ctx) {
  PatternState& p = ctx.pattern;
  if (a.retire_position != a.record_position) {
    const uint8_t pool = a.fifo[a.retire_position];
    a.retire_position = advance(a.retire_position);
    p.records[cat_e(pool)].active = 0;
  }
  for (;;) {
    // A draw that hits an active element is simply drawn again; at most
    // four are active, so each draw succeeds with a chance of 71 in 75.
    const int k = ctx.random.below(75) + 1;
    ElementRecord& r = p.records[cat_e(k)];
    if (r.active == 1) continue;
    r.active = 1;
    a.fifo[a.record_position] = static_cast<uint8_t>(k);
    a.record_position = advance(a.record_position);
    if (a.repeat_counter == 0) break;
    --a.repeat_counter;
  }
  sweep_start(e.sweep, ctx);
}

}  // namespace ml
