#pragma once
// What the design promises about the program's state between two calls of
// Engine::run(), checked from the outside through the engine's read-only
// views. Only tests, soaks and fuzzers link this; the engine itself pays
// nothing for it.
//
// Two kinds of checks:
// - states: every request 0, flags 0 or 1, colours 0-15, every phase,
//   radius, position, pause counter and table index within the range its
//   family gives, the auto designer's FIFO holding exactly its active
//   recruits;
// - steps: between two ticks in which no key was read, the colour, inset
//   and point cursors moved as the active elements take from them (in
//   catalogue order, wrapping as they do), inactive elements kept their
//   state, and an auto step retired one recruit and recorded one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/engine.hpp"

namespace ml::test {

// "E31", "X4": the element at a catalogue index.
std::string element_name(int cat);

class InvariantChecker {
 public:
  static constexpr std::size_t kMaxReports = 20;  // per check

  InvariantChecker();
  ~InvariantChecker();
  InvariantChecker(const InvariantChecker&) = delete;
  InvariantChecker& operator=(const InvariantChecker&) = delete;

  // Call after every return of run(), once the keys due at the start of the
  // next tick have been delivered: the step checks assume a tick reads no
  // key when the buffer is empty at that moment. Returns the violations
  // found, each a one-line message naming the element and the value.
  std::vector<std::string> check(const Engine& engine, EngineEvent event);
  // Forgets the last state seen, for a fresh engine.
  void reset() { have_last_ = false; }
  // How many ticks have had their step checked, not only their state.
  uint64_t steps_checked() const { return steps_checked_; }

  struct Snapshot;

 private:
  std::unique_ptr<Snapshot> last_;
  std::unique_ptr<Snapshot> now_;
  bool have_last_ = false;
  uint64_t steps_checked_ = 0;
};

}  // namespace ml::test
