#pragma once
// One recording's encoder: it is given the samples in order and writes
// them into its file as it goes, so the file holds what it was given.
#include <cstdint>

namespace ml {

class SampleEncoder {
 public:
  virtual ~SampleEncoder() = default;
  // Sample `index` (0, 1, 2, ...): 640 x 480 colour indices 0-15. 0, or
  // the errno of what failed; after a failure nothing more is given.
  virtual int add(const uint8_t* pixels, int64_t index) = 0;
  // Completes the file; 0 or an errno.
  virtual int finish() = 0;
  // Whether the file, as written so far, plays at least one picture.
  virtual bool playable() const = 0;
};

}  // namespace ml
