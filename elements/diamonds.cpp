// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/diamonds.hpp"

namespace ml {

void diamonds_randomise(DiamondsState&, ElementContext&) {}
void diamonds_step(DiamondsState&, int, ElementContext&) {}

}  // namespace ml
