// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/eight_point_stars.hpp"

namespace ml {

void eight_point_stars_randomise(EightPointStarsState&, ElementContext&) {}
void eight_point_stars_step(EightPointStarsState&, int, ElementContext&) {}

}  // namespace ml
