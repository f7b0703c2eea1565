// Not drawn yet: switched on and off like every element, makes no calls.
#include "elements/random_points.hpp"

namespace ml {

void random_points_randomise(RandomPointsState&, ElementContext&) {}
void random_points_step(RandomPointsState&, int, ElementContext&) {}

}  // namespace ml
