// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/rotating_lines.hpp"

namespace ml {

void rotating_lines_randomise(RotatingLinesState&, ElementContext&) {}
void rotating_lines_step(RotatingLinesState&, int, ElementContext&) {}
void rotating_lines_reset_x3(RotatingLinesState&) {}

}  // namespace ml
