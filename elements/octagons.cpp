// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/octagons.hpp"

namespace ml {

void octagons_randomise(OctagonsState&, ElementContext&) {}
void octagons_step(OctagonsState&, int, ElementContext&) {}

}  // namespace ml
