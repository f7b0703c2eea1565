// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/squares.hpp"

namespace ml {

void squares_randomise(SquaresState&, ElementContext&) {}
void squares_step(SquaresState&, int, ElementContext&) {}

}  // namespace ml
