#pragma once
// Patterns of the run's own: for any of the 117 pattern keys, requests that
// the key writes in place of its row of the key table, for the whole run.
// A fixed table, so binding them takes nothing from the heap.
#include <array>

#include "patterns/key_table.hpp"

namespace ml {

class OwnPatterns {
 public:
  // Binds `requests` to the key at position `key` of the table; false when
  // that key has a pattern of its own already.
  bool bind(int key, const PatternRequests& requests);
  // The key's own pattern, or nothing when it plays its row.
  const PatternRequests* find(int key) const;
  bool empty() const;
  bool operator==(const OwnPatterns&) const = default;

 private:
  std::array<PatternRequests, kPatternKeyCount> requests_{};
  std::array<bool, kPatternKeyCount> bound_{};
};

// What the key at position `key` requests: its own pattern, else its row.
const PatternRequests& pattern_requests_for(const OwnPatterns& own, int key);

}  // namespace ml
