// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/spiral_stars.hpp"

namespace ml {

void spiral_stars_randomise(SpiralStarsState&, ElementContext&) {}
void spiral_stars_step(SpiralStarsState&, int, ElementContext&) {}

}  // namespace ml
