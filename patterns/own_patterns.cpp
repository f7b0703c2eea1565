/*
 * Keeps a run's own patterns in two parallel arrays, a flag and a set of requests for each key
 * position; pattern_requests_for() falls back to the key table where the flag is unset.
 */
#include "patterns/own_patterns.hpp"

#include <algorithm>

namespace ml {

// `key` must be a valid position: a -1 from a failed lookup would index far outside the arrays.
bool OwnPatterns::bind(int key, const PatternRequests& requests) {
  const auto i = static_cast<std::size_t>(key);
  if (bound_[i]) return false;
  bound_[i] = true;
  requests_[i] = requests;
  return true;
}

const PatternRequests* OwnPatterns::find(int key) const {
  const auto i = static_cast<std::size_t>(key);
  return bound_[i] ? &requests_[i] : nullptr;
}

bool OwnPatterns::empty() const {
  return std::none_of(bound_.begin(), bound_.end(), [](bool b) { return b; });
}

const PatternRequests& pattern_requests_for(const OwnPatterns& own, int key) {
  const PatternRequests* r = own.find(key);
  return r ? *r : pattern_key_requests()[static_cast<std::size_t>(key)];
}

}  // namespace ml
