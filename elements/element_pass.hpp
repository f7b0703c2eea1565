#pragma once
// The element pass of a frame and the start-up randomisation, both in
// catalogue order.
#include <cstdint>

#include "elements/element_context.hpp"
#include "elements/element_states.hpp"

namespace ml {

// One step of the element at catalogue index `cat`.
void element_step(ElementStates& s, int cat, ElementContext& ctx);
// Every element whose active flag is exactly 1, in catalogue order.
void element_pass(ElementStates& s, ElementContext& ctx);
// Seeds the generator and gives every element its start phase and colour.
void startup_randomisation(ElementStates& s, ElementContext& ctx, uint16_t seed);

}  // namespace ml
