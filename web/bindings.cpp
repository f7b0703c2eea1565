// What the page's script calls: one run at a time, its picture as RGBA for
// the canvas, its keys, and the GIF recorder writing into memory.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "gfx/frame.hpp"
#include "gfx/vga_palette.hpp"
#include "keyboard/dom_codes.hpp"
#include "keyboard/host_keys.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "present/layout.hpp"
#include "web/web_recording.hpp"
#include "web/session/web_session.hpp"

namespace {

int64_t now_ns() { return static_cast<int64_t>(emscripten_get_now() * 1e6); }
int64_t ms_to_ns(double ms) { return static_cast<int64_t>(ms * 1e6); }

// What ml_key_down answers: the page's own action in the low bits, and a
// bit above them for a key the program took.
constexpr int kActionBits = 15;
constexpr int kForProgram = 16;
static_assert(static_cast<int>(ml::HostAction::ToggleRecording) <= kActionBits);

std::unique_ptr<ml::WebSession> session;
std::string message;  // the last error or script handed out
ml::Frame frame;
std::array<uint8_t, ml::Frame::kWidth * ml::Frame::kHeight * 4> rgba;
ml::WebRecording recording;

template <typename T>
std::string number(T value) {
  return std::to_string(static_cast<int>(value));
}
// {"name":value,...}, the values JSON already.
std::string json_object(std::initializer_list<std::pair<const char*, std::string>> fields) {
  std::string json = "{";
  for (const auto& [name, value] : fields)
    json += (json.size() > 1 ? ",\"" : "\"") + std::string(name) + "\":" + value;
  return json + "}";
}

}  // namespace

extern "C" {

// mode: 0 scripted, 1 interactive, 2 replay; tick_limit 0: none. 1 when
// the run is ready; 0 with ml_message() saying why not.
EMSCRIPTEN_KEEPALIVE int ml_open(int seed, const char* script, int mode, uint32_t tick_limit) {
  session = std::make_unique<ml::WebSession>();
  if (session->open(static_cast<uint16_t>(seed), script, static_cast<ml::WebMode>(mode),
                    tick_limit, now_ns, message))
    return 1;
  message = "moirelight: " + message;
  session.reset();
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* ml_message() { return message.c_str(); }

// The numbers the page's script exchanges with these calls, as JSON, so
// that the script copies none of them: the frame's size, the seed's top,
// the run modes of ml_open, the answer of ml_key_down and the modifier
// bits it takes.
EMSCRIPTEN_KEEPALIVE const char* ml_facts() {
  using ml::HostAction;
  static const std::string facts = json_object({
      {"width", number(ml::Frame::kWidth)},
      {"height", number(ml::Frame::kHeight)},
      {"seedMax", number(UINT16_MAX)},  // the generator's seed is 16 bits
      {"mode", json_object({{"Scripted", number(ml::WebMode::Scripted)},
                            {"Interactive", number(ml::WebMode::Interactive)},
                            {"Replay", number(ml::WebMode::Replay)}})},
      {"action", json_object({{"None", number(HostAction::None)},
                              {"Fullscreen", number(HostAction::ToggleFullscreen)},
                              {"Pause", number(HostAction::TogglePause)},
                              {"Screenshot", number(HostAction::Screenshot)},
                              {"Slower", number(HostAction::Slower)},
                              {"Faster", number(HostAction::Faster)},
                              {"Record", number(HostAction::ToggleRecording)}})},
      {"actionBits", number(kActionBits)},
      {"forProgram", number(kForProgram)},
      {"mod", json_object({{"shift", number(ml::kModShift)},
                           {"ctrl", number(ml::kModCtrl)},
                           {"alt", number(ml::kModAlt)},
                           {"numLock", number(ml::kModNumLock)}})},
  });
  return facts.c_str();
}

// Both return 1 while the run goes on, 0 once it has ended.
EMSCRIPTEN_KEEPALIVE int ml_run_scripted(double budget_ms) {
  return session->run_scripted(ms_to_ns(budget_ms)) == ml::WebState::Running;
}
EMSCRIPTEN_KEEPALIVE int ml_advance(double budget_ms) {
  return session->advance(ms_to_ns(budget_ms)) == ml::WebState::Running;
}

// A key going down. Returns the page's own action (HostAction) in the
// bits of kActionBits and kForProgram when the program took the key: the
// browser must not act on either.
EMSCRIPTEN_KEEPALIVE int ml_key_down(const char* code, int layout_char, int text_char, int mods) {
  const ml::WebKey key =
      session->key_down(ml::hid_usage_of_dom_code(code), static_cast<char32_t>(layout_char),
                        static_cast<char32_t>(text_char), static_cast<uint8_t>(mods));
  return static_cast<int>(key.action) | (key.for_program ? kForProgram : 0);
}

EMSCRIPTEN_KEEPALIVE uint32_t ml_ticks() { return session->engine().ticks(); }
EMSCRIPTEN_KEEPALIVE int ml_seed() { return session->seed(); }
EMSCRIPTEN_KEEPALIVE int ml_exited() { return session->exited(); }
EMSCRIPTEN_KEEPALIVE int ml_toggle_pause() {
  session->toggle_pause();
  return session->paused();
}
EMSCRIPTEN_KEEPALIVE double ml_change_rate(int faster) { return session->change_rate(faster); }

EMSCRIPTEN_KEEPALIVE const char* ml_session_script() {
  message = session->session_script();
  return message.c_str();
}

// The screen as the window shows it now, 640 x 480 RGBA; null when that
// is still the picture the last call gave.
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_frame() {
  static const ml::WebSession* shown_session = nullptr;
  static uint64_t shown_steps = 0;
  static bool shown_blink = true;
  static const std::array<uint32_t, 16> kColours = [] {
    std::array<uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
      const ml::Rgb8 c = ml::palette_rgb(i);
      const uint8_t bytes[4] = {c.r, c.g, c.b, 255};  // RGBA in memory order
      std::memcpy(&colours[i], bytes, 4);
    }
    return colours;
  }();

  const int64_t now = now_ns();
  recording.showing(frame, now);  // the samples up to now show the last picture
  const ml::Screen& screen = session->engine().gfx().screen();
  const bool blink = ml::blink_visible(now);
  if (session.get() == shown_session && session->steps() == shown_steps &&
      (screen.mode != ml::VideoMode::Text || blink == shown_blink))
    return nullptr;
  shown_session = session.get();
  shown_steps = session->steps();
  shown_blink = blink;
  ml::compose_frame(screen, blink, frame);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i)
    std::memcpy(&rgba[i * 4], &kColours[frame.pixels[i] & 15], 4);
  return rgba.data();
}

// Where the frame goes in a viewport of w x h device pixels, as the
// desktop window places it: x, y, width, height.
EMSCRIPTEN_KEEPALIVE const int* ml_layout(int w, int h) {
  static std::array<int, 4> rect;
  const ml::PixelRect r = ml::frame_rect(w, h);
  rect = {r.x, r.y, r.width, r.height};
  return rect.data();
}

// Recording: 1 when started (0 when this build has no GIF encoder).
EMSCRIPTEN_KEEPALIVE int ml_record_start(int samples_per_second) {
  return recording.start(samples_per_second, frame, now_ns());
}
EMSCRIPTEN_KEEPALIVE int ml_recording() { return recording.active(); }
// Ends the recording; its bytes stay at ml_record_data() until the next.
EMSCRIPTEN_KEEPALIVE int ml_record_stop() {
  return static_cast<int>(recording.stop(frame, now_ns()).size());
}
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_record_data() { return recording.bytes().data(); }

}  // extern "C"
