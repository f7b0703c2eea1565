// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/quadrant_figures.hpp"

namespace ml {

void quadrant_figures_randomise(QuadrantFiguresState&, ElementContext&) {}
void quadrant_figures_step(QuadrantFiguresState&, int, ElementContext&) {}

}  // namespace ml
