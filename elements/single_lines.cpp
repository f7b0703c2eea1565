// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/single_lines.hpp"

namespace ml {

void single_lines_randomise(SingleLinesState&, ElementContext&) {}
void single_lines_step(SingleLinesState&, int, ElementContext&) {}

}  // namespace ml
