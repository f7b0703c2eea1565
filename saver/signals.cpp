/*
 * Turns SIGTERM and SIGINT into a flag that callers poll. The constructor installs the handler and
 * blocks both signals, wait() lets them in only for the length of its ppoll call, and the
 * destructor restores what was there before.
 */
#include "saver/signals.hpp"

#include <poll.h>

#include <ctime>

namespace ml {

namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void note_signal(int) { g_received = 1; }

}  // namespace

TerminationSignals::TerminationSignals() {
  g_received = 0;
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &old_term_);
  sigaction(SIGINT, &action, &old_int_);
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGINT);
  sigprocmask(SIG_BLOCK, &held, &old_mask_);
}

TerminationSignals::~TerminationSignals() {
  // The mask goes first, while note_signal is still installed, so a pending signal that this lets
  // in reaches it and not the old handler.
  sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
  sigaction(SIGTERM, &old_term_, nullptr);
  sigaction(SIGINT, &old_int_, nullptr);
}

bool TerminationSignals::received() const { return g_received != 0; }

void TerminationSignals::wait(int fd, int64_t timeout_ns) const {
  // A deadline already past becomes a plain poll; ppoll rejects negative times.
  if (timeout_ns < 0) timeout_ns = 0;
  pollfd pfd{fd, POLLIN, 0};
  const timespec timeout{static_cast<time_t>(timeout_ns / 1'000'000'000),
                         static_cast<long>(timeout_ns % 1'000'000'000)};
  sigset_t open = old_mask_;
  sigdelset(&open, SIGTERM);
  sigdelset(&open, SIGINT);
  ppoll(&pfd, 1, &timeout, &open);
}

}  // namespace ml
