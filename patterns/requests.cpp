/*
 * Starts a new pattern in two steps: the first function stores a key's requests in the pattern
 * state, and the second turns them into active elements and uses them up. Applying looks only at
 * what is stored, so the writing must come first.
 */
#include "patterns/requests.hpp"

namespace ml {

void write_pattern_requests(PatternState& p, const PatternRequests& r) {
  for (int cat = 1; cat < kElementCount; ++cat) p.records[cat].request = r.element[cat];
  p.line_style_request = r.line_style;
  p.e44_step_request = r.e44_step;
  p.x3_step_request = r.x3_step;
}

void apply_pattern_requests(PatternState& p, ElementStates& e, Gfx& gfx) {
  for (ElementRecord& r : p.records) r.active = 0;  // E0's sweep stops where it is
  p.line_style_selector = 0;
  restart_stepped_lines(p, e);  // a step request below then takes over

  for (int cat = 1; cat < kElementCount; ++cat) {
    ElementRecord& r = p.records[cat];
    if (r.request == 0) continue;
    r.active = 1;
    if (has_colour_mode(cat)) {
      if (r.request == 2) {
        r.cycling = 1;
        // Only coloured elements draw a colour, in catalogue order, so changing the loop's order
        // would change which element gets which colour.
        r.colour = p.next_colour();
      } else {
        r.cycling = 0;
        r.colour = 0;
      }
    }
    r.request = 0;
  }

  // Without a request the selector keeps the 0 set above, and the steps keep their present values.
  if (p.line_style_request != 0) p.line_style_selector = p.line_style_request;
  if (p.e44_step_request != 0) p.e44_step = p.e44_step_request;
  if (p.x3_step_request != 0) p.x3_step = p.x3_step_request;
  p.line_style_request = p.e44_step_request = p.x3_step_request = 0;

  gfx.gfx_clear_screen(0);
}

}  // namespace ml
