#pragma once
// Auto design mode: five random pool elements, the oldest replaced by a new
// recruit every 512 frames, each change followed by E0's black sweep.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"
#include "elements/element_states.hpp"

namespace ml {

struct AutoDesigner {
  static constexpr uint8_t kOff = 0;
  static constexpr uint8_t kPending = 66;
  static constexpr uint8_t kRunning = 6;
  static constexpr uint16_t kPeriod = 512;
  static constexpr uint8_t kFifoLast = 81;

  uint8_t state = kPending;
  uint16_t frame_counter = 0;
  std::array<uint8_t, kFifoLast + 1> fifo{};  // positions 1-81; 0 unused
  uint8_t record_position = 0;
  uint8_t retire_position = 0;
  uint8_t repeat_counter = 0;
};

// The start of a run: everything off, every colour mode cycling, steps and
// stepped positions back to their defaults, an empty FIFO, five recruits due.
void install_startup_pattern(AutoDesigner& a, PatternState& p, ElementStates& e);
// Retires the oldest recruit, recruits new ones, and starts E0's sweep.
void auto_step(AutoDesigner& a, ElementStates& e, ElementContext& ctx);

}  // namespace ml
