// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/sixteen_point_stars.hpp"

namespace ml {

void sixteen_point_stars_randomise(SixteenPointStarsState&, ElementContext&) {}
void sixteen_point_stars_step(SixteenPointStarsState&, int, ElementContext&) {}

}  // namespace ml
