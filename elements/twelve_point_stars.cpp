// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/twelve_point_stars.hpp"

namespace ml {

void twelve_point_stars_randomise(TwelvePointStarsState&, ElementContext&) {}
void twelve_point_stars_step(TwelvePointStarsState&, int, ElementContext&) {}

}  // namespace ml
