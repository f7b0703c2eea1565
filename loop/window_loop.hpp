#pragma once
// The window's side of a run, whatever window library shows it: the
// picture presented once a refresh when it changed (blinking text too),
// real keys fed as a PC keyboard delivers them, the window's own keys
// (full screen, pause, pictures, recording, speed), and the title that
// says so. The run's clock is the driver's, so tests can drive it with a
// window and a clock of their own.
#include <cstdint>
#include <string>

#include "gfx/frame.hpp"
#include "keyboard/host_keys.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "present/layout.hpp"
#include "present/present_schedule.hpp"
#include "run/engine_driver.hpp"
#include "loop/window_recording.hpp"
#include "loop/title_bar.hpp"

namespace ml {

class WindowLoop;

// What the loop needs of the window it shows in.
class WindowView {
 public:
  virtual ~WindowView() = default;
  virtual void present(const Frame& frame) = 0;
  virtual void toggle_fullscreen() = 0;
  // The other fill (whole multiples, sharp) than it shows now, from now on;
  // returns the fill it shows now.
  virtual Scaling switch_scaling() = 0;
  virtual void set_title(const std::string& title) = 0;
  // The display's refresh rate in Hz; 0 when it does not say.
  virtual int refresh_hz() const = 0;
  // Waits `wait_ns` at most for the window's events and hands each to
  // `loop`; returns at the first one, having taken every one waiting.
  virtual void take_events(int64_t wait_ns, WindowLoop& loop) = 0;
};

class WindowLoop {
 public:
  static constexpr const char* kTitle = TitleBar::kName;

  // Print Screen pictures go into `shots_dir` (`recording` knows where its own go).
  WindowLoop(EngineDriver& driver, WindowView& output, WindowRecording& recording,
             std::string shots_dir);

  // Until the run is over or the window closes.
  void run();

  // What happens in the window.
  void close() { driver_.stop(); }
  // Its pixels were lost or resized: the next present paints everything.
  void redraw() { presents_.mark_changed(); }
  // A key going down: its HID usage, the layout's character on it (0 for
  // none), its modifiers as KeyModBits.
  void key_down(uint16_t usage, char32_t layout_char, uint8_t mods, bool repeat);
  // A character of text input, which follows a key that types one.
  void text(const PcKeystroke& stroke);

 private:
  int64_t next_wake(int64_t now) const;
  void host(HostAction action);
  void screenshot();
  // The title as the run stands now, given to the window when it changed.
  void update_title(int64_t now);
  void present_if_due(int64_t now);

  EngineDriver& driver_;
  const Engine& engine_;
  WindowView& output_;
  WindowRecording& recording_;
  std::string shots_dir_;
  PresentSchedule presents_;
  TitleBar title_;
  std::string shown_title_;
  bool presented_ = false;  // frame_ is on the screen
  bool shown_blink_ = true;
  bool text_allowed_ = true;
  Frame frame_{};
};

}  // namespace ml
