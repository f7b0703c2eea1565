/*
 * Runs the program in a window, turn by turn, until the driver is over. Each turn waits for events
 * or the next deadline, advances the driver, presents a picture if one is due and tells the
 * recording what is showing. The output calls back into key_down() and text() while it takes
 * events, so keys reach the driver before it advances in that turn. Changes only mark presents_,
 * which decides when the next picture goes out.
 */
#include "window/window_loop.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "capture/screenshot.hpp"
#include "capture/shot_names.hpp"
#include "present/pacing.hpp"

namespace ml {

namespace {
constexpr int64_t kMessageNs = 2'000'000'000;  // a rate shown in the title
constexpr int64_t kIdleWakeNs = 1'000'000'000;
}  // namespace

WindowLoop::WindowLoop(EngineDriver& driver, WindowOutput& output, WindowRecording& recording,
                       std::string shots_dir)
    : driver_(driver),
      engine_(driver.engine()),
      output_(output),
      recording_(recording),
      shots_dir_(std::move(shots_dir)),
      presents_(output.refresh_hz()) {
  // The first picture is wanted even though the driver has not changed anything yet.
  presents_.mark_changed();
}

void WindowLoop::run() {
  while (!driver_.over()) {
    const int64_t before = driver_.now_ns();
    // A deadline already past becomes a wait of 0, which only collects what is queued.
    output_.take_events(std::max<int64_t>(0, next_wake(before) - before), *this);
    if (driver_.over()) break;
    const int64_t now = driver_.now_ns();
    driver_.advance(now + presents_.step_budget_ns());
    if (driver_.take_changed()) presents_.mark_changed();
    if (driver_.over()) break;
    if (message_until_ns_ && now >= message_until_ns_) {
      // Cleared before the title is rebuilt, because update_title() shows the rate for as long as
      // this is not 0.
      message_until_ns_ = 0;
      update_title();
    }
    present_if_due(now);
    if (presented_) recording_.showing(frame_, driver_.now_ns());
  }
  // However the run ends, the recording is finished up to now.
  if (presented_) recording_.showing(frame_, driver_.now_ns());
  recording_.stop();
}

// When the loop must next act without an event to wake it.
int64_t WindowLoop::next_wake(int64_t now) const {
  // The earliest deadline wins: with a step due in 5 ms and a present in 3 ms, the wait is at most
  // 3 ms.
  int64_t wake = std::min(now + kIdleWakeNs, driver_.next_step_ns());
  wake = std::min(wake, presents_.next_due_ns());
  if (engine_.gfx().screen().mode == VideoMode::Text)
    wake = std::min(wake, next_blink_change_ns(now));
  if (message_until_ns_) wake = std::min(wake, message_until_ns_);
  return std::min(wake, recording_.next_sample_ns());
}

void WindowLoop::key_down(uint16_t usage, char32_t layout_char, uint8_t mods, bool repeat) {
  const HostAction action = host_action(usage, mods);
  if (action != HostAction::None) {
    // Text that arrives from the same key press is dropped, so a command does not also type.
    // Repeats are swallowed without acting, or a held key would toggle over and over.
    text_allowed_ = false;
    if (!repeat) host(action);
    return;
  }
  const PcKeyDown down = pc_key_down(usage, layout_char, mods);
  text_allowed_ = down.text_follows;
  driver_.type(down.stroke);
}

void WindowLoop::text(const PcKeystroke& stroke) {
  if (text_allowed_) driver_.type(stroke);
}

void WindowLoop::host(HostAction action) {
  switch (action) {
    case HostAction::None: break;
    case HostAction::ToggleFullscreen:
      output_.toggle_fullscreen();
      presents_.mark_changed();
      break;
    case HostAction::TogglePause:
      driver_.toggle_pause();
      update_title();
      break;
    case HostAction::Screenshot: screenshot(); break;
    case HostAction::Slower:
    case HostAction::Faster:
      driver_.change_rate(action == HostAction::Faster);
      // Each press starts the two seconds again.
      message_until_ns_ = driver_.now_ns() + kMessageNs;
      update_title();
      break;
    case HostAction::ToggleRecording: recording_.toggle(std::time(nullptr)); break;
  }
}

void WindowLoop::screenshot() {
  // The shot is taken from the engine's current screen, which may be newer than the picture in the
  // window.
  const std::string path = next_shot_path(shots_dir_, std::time(nullptr));
  std::string error;
  if (save_screenshot(engine_.gfx().screen(), path, error)) {
    std::fprintf(stderr, "moirelight: screenshot written to %s\n", path.c_str());
  } else {
    std::fprintf(stderr, "moirelight: %s\n", error.c_str());
  }
}

void WindowLoop::update_title() {
  std::string title = kTitle;
  if (driver_.paused()) title += " - paused";
  if (message_until_ns_) title += " - " + describe_rate(driver_.rate_hz());
  output_.set_title(title);
}

void WindowLoop::present_if_due(int64_t now) {
  // Read once, so that the test, the picture and the remembered phase agree.
  const bool blink = blink_visible(now);
  if (engine_.gfx().screen().mode == VideoMode::Text && blink != shown_blink_)
    presents_.mark_changed();
  if (!presents_.due(now)) return;
  // The samples up to now show the picture about to be replaced.
  if (presented_) recording_.showing(frame_, now);
  compose_frame(engine_.gfx().screen(), blink, frame_);
  output_.present(frame_);
  // The clock is read afresh, as presenting may have blocked for the display.
  presents_.presented(driver_.now_ns());
  presented_ = true;
  shown_blink_ = blink;
}

}  // namespace ml
