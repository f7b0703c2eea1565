/*
 * Runs the window's loop: wait for events or the next deadline, advance the driver, bring the
 * title up to date, present a due picture and show the recording what is on the screen. The window
 * calls back into key_down(), text(), close() and redraw() from take_events(), so input lands
 * between the driver's steps. Handlers don't draw; they mark the picture changed, and the schedule
 * decides when a frame goes out. frame_ keeps the last presented picture, and presented_ guards
 * its use before there is one.
 */
#include "loop/window_loop.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "capture/png/screenshot.hpp"
#include "capture/shot_names.hpp"
#include "capture/utf8_path.hpp"
#include "present/present_timing.hpp"
#include "run/pacing.hpp"

namespace ml {

namespace {
constexpr int64_t kIdleWakeNs = 1'000'000'000;
}  // namespace

WindowLoop::WindowLoop(EngineDriver& driver, WindowView& output, WindowRecording& recording,
                       std::string shots_dir)
    : driver_(driver),
      engine_(driver.engine()),
      output_(output),
      recording_(recording),
      shots_dir_(std::move(shots_dir)),
      presents_(output.refresh_hz()),
      // A script with keys still to come is a replay (--play, --keys).
      title_(driver.now_ns(), !driver.script_used_up()) {
  // Makes the first picture count as changed, so it is shown even if the engine itself reports no
  // change.
  presents_.mark_changed();
  update_title(driver_.now_ns());
}

void WindowLoop::run() {
  while (!driver_.over()) {
    const int64_t before = driver_.now_ns();
    // A deadline already past would give a negative wait; 0 still takes the waiting events.
    output_.take_events(std::max<int64_t>(0, next_wake(before) - before), *this);
    if (driver_.over()) break;
    // Read again because the wait may have lasted up to a second; the step, the title and the
    // present then share one time.
    const int64_t now = driver_.now_ns();
    driver_.advance(now + presents_.step_budget_ns());
    if (driver_.take_changed()) presents_.mark_changed();
    if (driver_.over()) break;
    update_title(now);
    present_if_due(now);
    // Needed even when no new picture went out: samples fall due while the picture stands still,
    // and an overdue one would hold the next waits at zero.
    if (presented_) recording_.showing(frame_, driver_.now_ns());
  }
  // However the run ends, the recording is finished up to now.
  if (presented_) recording_.showing(frame_, driver_.now_ns());
  recording_.stop();
}

// When the loop must next act without an event to wake it.
int64_t WindowLoop::next_wake(int64_t now) const {
  // The idle limit bounds the wait at one second, so a source with nothing due can answer
  // INT64_MAX.
  int64_t wake = std::min(now + kIdleWakeNs, driver_.next_step_ns());
  wake = std::min(wake, presents_.next_due_ns());
  if (engine_.gfx().screen().mode == VideoMode::Text)
    wake = std::min(wake, next_blink_change_ns(now));
  wake = std::min(wake, title_.next_change_ns(now));
  return std::min(wake, recording_.next_sample_ns());
}

void WindowLoop::key_down(uint16_t usage, char32_t layout_char, uint8_t mods, bool repeat) {
  const HostAction action = host_action(usage, mods);
  if (action != HostAction::None) {
    // Text the window may still send for a key the host took must not reach the engine.
    text_allowed_ = false;
    // A held key would otherwise toggle full screen or pause again on each repeat.
    if (!repeat) host(action);
    return;
  }
  const PcKeyDown down = pc_key_down(usage, layout_char, mods);
  // Text is let through just when the key-down left its character to it, so a key that already
  // gave a stroke is not typed twice.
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
      // The window's size changes, so a frame is needed although the engine's screen is the same.
      presents_.mark_changed();
      break;
    case HostAction::TogglePause:
      driver_.toggle_pause();
      update_title(driver_.now_ns());
      break;
    case HostAction::Screenshot: screenshot(); break;
    case HostAction::Slower:
    case HostAction::Faster:
      title_.show_rate(describe_rate(driver_.change_rate(action == HostAction::Faster)),
                       driver_.now_ns());
      update_title(driver_.now_ns());
      break;
    case HostAction::DefaultRate:
      title_.show_rate(describe_rate(driver_.default_rate()), driver_.now_ns());
      update_title(driver_.now_ns());
      break;
    case HostAction::ToggleRecording: {
      // toggle() returns nothing; comparing the state before and after tells a stop, a start and a
      // failed start apart.
      const bool was_recording = recording_.recording();
      recording_.toggle(std::time(nullptr));
      const bool recording = recording_.recording();
      const int64_t now = driver_.now_ns();
      if (was_recording && !recording) {
        const std::string name = utf8_text(utf8_path(recording_.path()).filename());
        title_.flash(recording_.kept() ? "saved " + name : "nothing recorded", now);
      } else if (!was_recording && !recording) {
        title_.flash("recording not started: " + cause_of(recording_.error(), recording_.path()),
                     now);
      }
      // Must come before update_title(), which would otherwise take this requested stop for one
      // caused by a write error and flash that over the "saved" notice.
      title_.set_recording(recording, now);
      update_title(now);
      break;
    }
    case HostAction::SwitchScaling: {
      const Scaling now_shown = output_.switch_scaling();
      presents_.mark_changed();
      title_.flash(now_shown == Scaling::Sharp ? "sharp fill" : "whole multiples",
                   driver_.now_ns());
      update_title(driver_.now_ns());
      break;
    }
  }
}

void WindowLoop::screenshot() {
  const std::string path = next_shot_path(shots_dir_, std::time(nullptr));
  std::string error;
  if (save_screenshot(engine_.gfx().screen(), path, error)) {
    std::fprintf(stderr, "moirelight: screenshot written to %s\n", path.c_str());
    title_.flash("saved " + utf8_text(utf8_path(path).filename()), driver_.now_ns());
  } else {
    std::fprintf(stderr, "moirelight: %s\n", error.c_str());
    title_.flash("picture not saved: " + cause_of(error, path), driver_.now_ns());
  }
  update_title(driver_.now_ns());
}

void WindowLoop::update_title(int64_t now) {
  title_.set_paused(driver_.paused());
  // A recording that ended by itself met a write error.
  if (title_.recording() && !recording_.recording())
    title_.flash("recording stopped: " + cause_of(recording_.error(), recording_.path()), now);
  // Must follow the check above, which compares the title's old state with the recorder's; once
  // set, the stop notice is not flashed again.
  title_.set_recording(recording_.recording(), now);
  if (driver_.script_used_up()) title_.set_script_used_up(now);
  std::string title = title_.text(now);
  // This runs on each turn of the loop, so the window is only called when the text differs.
  if (title == shown_title_) return;
  shown_title_ = std::move(title);
  output_.set_title(shown_title_);
}

void WindowLoop::present_if_due(int64_t now) {
  // In text mode a change of blink phase alters the picture while the screen's contents stay the
  // same.
  const bool blink = blink_visible(now);
  if (engine_.gfx().screen().mode == VideoMode::Text && blink != shown_blink_)
    presents_.mark_changed();
  if (!presents_.due(now)) return;
  // The samples up to now show the picture about to be replaced.
  if (presented_) recording_.showing(frame_, now);
  compose_frame(engine_.gfx().screen(), blink, frame_);
  output_.present(frame_);
  // The clock is read anew, so the schedule counts from when present() returned, not from the
  // start of the turn.
  presents_.presented(driver_.now_ns());
  presented_ = true;
  shown_blink_ = blink;
}

}  // namespace ml
