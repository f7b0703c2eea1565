/*
 * Returns the version text, which MOIRELIGHT_VERSION must supply at compile time.
 */
#include "app/version.hpp"

namespace ml {
const char* version_string() { return MOIRELIGHT_VERSION; }
}  // namespace ml
