// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/crossing_lines.hpp"

namespace ml {

void crossing_lines_randomise(CrossingLinesState&, ElementContext&) {}
void crossing_lines_step(CrossingLinesState&, int, ElementContext&) {}
void crossing_lines_reset_e44(CrossingLinesState&) {}

}  // namespace ml
