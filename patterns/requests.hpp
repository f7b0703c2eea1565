#pragma once
// Turning a pattern key's requests into the running pattern.
#include "elements/element_states.hpp"
#include "elements/pattern_state.hpp"
#include "gfx/gfx.hpp"
#include "patterns/key_table.hpp"

namespace ml {

// Writes a key's requests into the pattern state.
void write_pattern_requests(PatternState& p, const PatternRequests& r);
// Switches everything off, then exactly the requested elements on in
// catalogue order with their colour modes; takes over the pattern-wide
// requests, puts E44 and X3 back to their start positions and clears the
// screen. Every request is 0 afterwards.
void apply_pattern_requests(PatternState& p, ElementStates& e, Gfx& gfx);

}  // namespace ml
