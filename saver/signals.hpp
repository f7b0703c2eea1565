#pragma once
// SIGTERM (how screensaver daemons end a hack) and SIGINT end a run
// cleanly. Both are held back except while waiting, so one that comes
// between the check and the wait still cuts the wait short.
#include <csignal>
#include <cstdint>

namespace ml {

class TerminationSignals {
 public:
  TerminationSignals();
  ~TerminationSignals();  // the previous handlers and mask again
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  bool received() const;
  // Waits until `fd` has something to read, a signal comes or `timeout_ns`
  // has passed.
  void wait(int fd, int64_t timeout_ns) const;

 private:
  sigset_t old_mask_{};
  struct sigaction old_term_ {};
  struct sigaction old_int_ {};
};

}  // namespace ml
