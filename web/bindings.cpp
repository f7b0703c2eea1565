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
#include <vector>

#include "gfx/frame.hpp"
#include "gfx/vga_palette.hpp"
#include "keyboard/browser_keys.hpp"
#include "keyboard/dom_codes.hpp"
#include "keyboard/host_keys.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "patterns/key_table.hpp"
#include "patterns/pattern_lines.hpp"
#include "present/layout.hpp"
#include "present/present_timing.hpp"
#include "web/web_recording.hpp"
#include "web/session/web_session.hpp"
#include "web/session/session_link.hpp"
#include "web/web_texts.hpp"

namespace {

int64_t now_ns() { return static_cast<int64_t>(emscripten_get_now() * 1e6); }
int64_t ms_to_ns(double ms) { return static_cast<int64_t>(ms * 1e6); }

// What ml_key_down answers: the page's own action in the low bits, and a
// bit above them for a key the program took.
constexpr int kActionBits = 15;
constexpr int kForProgram = 16;
static_assert(static_cast<int>(ml::HostAction::DefaultRate) <= kActionBits);
// ml_pattern_key's bit for a key that arrives as 0 and a scan code.
constexpr int kExtendedKey = 256;

std::unique_ptr<ml::WebSession> session;
std::string message;  // the last error or script handed out
ml::Frame frame;
std::array<uint8_t, ml::Frame::kWidth * ml::Frame::kHeight * 4> rgba;
ml::WebRecording recording;
std::vector<uint8_t> link_bytes;  // a share link's, either way
ml::OwnPatterns next_patterns;     // what the next ml_open's keys start (ml_set_patterns)
std::string link_patterns;         // the last link's, as ml_link_patterns() gives them

const std::array<uint32_t, 16>& palette_rgba() {
  static const std::array<uint32_t, 16> colours = [] {
    std::array<uint32_t, 16> c{};
    for (int i = 0; i < 16; ++i) {
      const ml::Rgb8 rgb = ml::palette_rgb(i);
      const uint8_t bytes[4] = {rgb.r, rgb.g, rgb.b, 255};  // RGBA in memory order
      std::memcpy(&c[i], bytes, 4);
    }
    return c;
  }();
  return colours;
}

// The key going down that types `stroke`, bare or shifted; false for none.
bool key_typing(const ml::PcKeystroke& stroke, uint16_t& usage, uint8_t& mods) {
  for (uint16_t u = 0; u < ml::hid::kCount; ++u)
    for (const uint8_t m : {uint8_t{0}, uint8_t{ml::kModShift}})
      if (ml::host_action(u, m) == ml::HostAction::None &&
          ml::pc_key_down(u, 0, m).stroke == stroke) {
        usage = u;
        mods = m;
        return true;
      }
  return false;
}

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
                    tick_limit, now_ns, message, next_patterns)) {
    // A scripted run is --headless's run pixel for pixel, its texts too:
    // outside checks compare the two. A person watching sees the page's.
    if (mode != static_cast<int>(ml::WebMode::Scripted))
      session->engine().set_host_texts(ml::kWebTexts);
    return 1;
  }
  message = "moirelight: " + message;
  session.reset();
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* ml_message() { return message.c_str(); }

// The patterns the keys of every later ml_open start in place of their
// rows: lines of KEY=WORDS, as a patterns file holds them ("" for none).
// 1 when they are taken; 0 with ml_message() naming the bad line.
EMSCRIPTEN_KEEPALIVE int ml_set_patterns(const char* lines) {
  ml::OwnPatterns own;
  if (!ml::parse_patterns_text(lines, own, message)) {
    message = "moirelight: patterns: " + message;
    return 0;
  }
  next_patterns = own;
  return 1;
}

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
                              {"DefaultRate", number(HostAction::DefaultRate)},
                              {"Record", number(HostAction::ToggleRecording)}})},
      {"actionBits", number(kActionBits)},
      {"forProgram", number(kForProgram)},
      {"mod", json_object({{"shift", number(ml::kModShift)},
                           {"ctrl", number(ml::kModCtrl)},
                           {"alt", number(ml::kModAlt)},
                           {"numLock", number(ml::kModNumLock)}})},
      {"screen", json_object({{"Start", number(ml::EngineScreen::Start)},
                              {"Title", number(ml::EngineScreen::Title)},
                              {"Pattern", number(ml::EngineScreen::Pattern)},
                              {"Options", number(ml::EngineScreen::Options)},
                              {"Exit", number(ml::EngineScreen::Exit)},
                              {"Closing", number(ml::EngineScreen::Closing)},
                              {"Ended", number(ml::EngineScreen::Ended)}})},
      {"extendedKey", number(kExtendedKey)},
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
// browser must not act on either. Keys the program has no use for (the
// browser's shortcuts) answer 0.
EMSCRIPTEN_KEEPALIVE int ml_key_down(const char* code, int layout_char, int text_char, int mods) {
  const uint16_t usage = ml::hid_usage_of_dom_code(code);
  const auto mod_bits = static_cast<uint8_t>(mods);
  if (ml::host_action(usage, mod_bits) == ml::HostAction::None &&
      ml::browser_keeps(usage, mod_bits))
    return 0;
  const ml::WebKey key = session->key_down(usage, static_cast<char32_t>(layout_char),
                                           static_cast<char32_t>(text_char), mod_bits);
  return static_cast<int>(key.action) | (key.for_program ? kForProgram : 0);
}

EMSCRIPTEN_KEEPALIVE uint32_t ml_ticks() { return session->engine().ticks(); }
EMSCRIPTEN_KEEPALIVE int ml_seed() { return session->seed(); }
EMSCRIPTEN_KEEPALIVE int ml_exited() { return session->exited(); }
// The screen shown, as EngineScreen (ml_facts names them).
EMSCRIPTEN_KEEPALIVE int ml_screen() { return static_cast<int>(session->engine().screen_shown()); }
// Whether real keys go in now (a replay takes them once its keys are used up).
EMSCRIPTEN_KEEPALIVE int ml_takes_keys() { return session->takes_real_keys(); }
EMSCRIPTEN_KEEPALIVE int ml_toggle_pause() {
  session->toggle_pause();
  return session->paused();
}
EMSCRIPTEN_KEEPALIVE double ml_change_rate(int faster) { return session->change_rate(faster); }
EMSCRIPTEN_KEEPALIVE double ml_default_rate() { return session->default_rate(); }

EMSCRIPTEN_KEEPALIVE const char* ml_session_script() {
  message = session->session_script();
  return message.c_str();
}

// The session as a share link's bytes (session_link.hpp), at
// ml_link_data(); returns their count.
EMSCRIPTEN_KEEPALIVE int ml_session_link() {
  std::vector<ml::ScheduledKey> keys;
  std::string error;
  ml::parse_key_script(session->session_script(), keys, error);  // the log's own script
  link_bytes = ml::session_link_bytes(session->seed(), keys, session->engine().own_patterns());
  return static_cast<int>(link_bytes.size());
}
EMSCRIPTEN_KEEPALIVE uint8_t* ml_link_data(int size) {
  link_bytes.resize(static_cast<std::size_t>(size));
  return link_bytes.data();
}
// The bytes put at ml_link_data(size) as a seed (returned, 0-65535), a
// key script (ml_message()) and the run's own patterns
// (ml_link_patterns(), lines for ml_set_patterns); -1 with ml_message()
// saying why not.
EMSCRIPTEN_KEEPALIVE int ml_parse_link() {
  uint16_t seed = 0;
  std::vector<ml::ScheduledKey> keys;
  ml::OwnPatterns own;
  if (!ml::parse_session_link(link_bytes, seed, keys, own, message)) return -1;
  message = ml::write_key_script(keys);
  link_patterns = ml::patterns_text(own);
  return seed;
}
EMSCRIPTEN_KEEPALIVE const char* ml_link_patterns() { return link_patterns.c_str(); }

// The screen as the window shows it now, 640 x 480 RGBA; null when that
// is still the picture the last call gave. `still`: blinking text shown,
// as a screenshot has it (the end of a scripted run).
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_frame(int still) {
  static const ml::WebSession* shown_session = nullptr;
  static uint64_t shown_steps = 0;
  static bool shown_blink = true;
  const std::array<uint32_t, 16>& colours = palette_rgba();

  const int64_t now = now_ns();
  recording.showing(frame, now);  // the samples up to now show the last picture
  const ml::Screen& screen = session->engine().gfx().screen();
  const bool blink = still || ml::blink_visible(now);
  if (session.get() == shown_session && session->steps() == shown_steps &&
      (screen.mode != ml::VideoMode::Text || blink == shown_blink))
    return nullptr;
  shown_session = session.get();
  shown_steps = session->steps();
  shown_blink = blink;
  ml::compose_frame(screen, blink, frame);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i)
    std::memcpy(&rgba[i * 4], &colours[frame.pixels[i] & 15], 4);
  return rgba.data();
}

// Where the frame goes in a viewport of w x h device pixels, as the
// desktop window places it (scaling: 0 whole multiples, 1 the sharp fill):
// x, y, width, height and the whole multiple a sharp picture is smoothed
// down from.
EMSCRIPTEN_KEEPALIVE const int* ml_layout(int w, int h, int scaling) {
  static std::array<int, 5> rect;
  const auto how = scaling ? ml::Scaling::Sharp : ml::Scaling::Integer;
  const ml::PixelRect r = ml::frame_rect(how, w, h);
  rect = {r.x, r.y, r.width, r.height, ml::sharp_prescale(r)};
  return rect.data();
}
// What fills w x h device pixels best when nobody chose: 0 or 1 as above.
EMSCRIPTEN_KEEPALIVE int ml_fitting_scaling(int w, int h) {
  return ml::fitting_scaling(w, h) == ml::Scaling::Sharp;
}

// The pattern keys in the program's table order: the code in bits 0-7,
// kExtendedKey set for an extended key (its code is a scan code).
EMSCRIPTEN_KEEPALIVE int ml_pattern_count() { return ml::kPatternKeyCount; }
EMSCRIPTEN_KEEPALIVE int ml_pattern_key(int index) {
  if (index < 0 || index >= ml::kPatternKeyCount) return 0;
  const ml::PatternKeyRow& row = ml::pattern_key_rows()[static_cast<std::size_t>(index)];
  return row.code | (row.extended ? kExtendedKey : 0);
}

// Types pattern key `index` as its key would, through the keyboard buffer
// and into the session's log. 1 when the run took it.
EMSCRIPTEN_KEEPALIVE int ml_type_pattern(int index) {
  if (index < 0 || index >= ml::kPatternKeyCount) return 0;
  const ml::PatternKeyRow& row = ml::pattern_key_rows()[static_cast<std::size_t>(index)];
  if (!row.extended && row.code != '\r')  // printable: typed as text
    return session->key_down(ml::hid::kA, 'a', row.code, 0).for_program;
  uint16_t usage = 0;
  uint8_t mods = 0;
  const auto stroke = row.extended ? ml::PcKeystroke::extended(row.code)
                                   : ml::PcKeystroke::character(row.code);
  if (!key_typing(stroke, usage, mods)) return 0;
  return session->key_down(usage, 0, 0, mods).for_program;
}

// Pattern key `index` as the program draws it `ticks` ticks after Enter
// and the key, in a scripted run of its own, as RGBA shrunk by `shrink`
// (1, 2, 4 or 8) in each direction by averaging blocks. The visible run is
// not touched.
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_thumbnail(int index, uint32_t ticks, int shrink) {
  static std::array<uint8_t, ml::Frame::kWidth * ml::Frame::kHeight * 4> thumb;
  static ml::Frame picture;
  const bool shrinks = shrink == 1 || shrink == 2 || shrink == 4 || shrink == 8;
  if (index < 0 || index >= ml::kPatternKeyCount || !shrinks) return nullptr;
  const ml::PatternKeyRow& row = ml::pattern_key_rows()[static_cast<std::size_t>(index)];
  const std::string key = row.extended ? "#0 #" + std::to_string(row.code)
                                       : "#" + std::to_string(row.code);
  ml::WebSession run;
  std::string error;
  if (!run.open(1, "Enter @1 " + key, ml::WebMode::Scripted, ticks + 1, now_ns, error))
    return nullptr;
  while (run.run_scripted(ms_to_ns(1000)) == ml::WebState::Running) {
  }
  ml::compose_frame(run.engine().gfx().screen(), true, picture);
  const std::array<uint32_t, 16>& colours = palette_rgba();
  const int w = ml::Frame::kWidth / shrink, h = ml::Frame::kHeight / shrink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::array<unsigned, 3> sum{};
      for (int dy = 0; dy < shrink; ++dy)
        for (int dx = 0; dx < shrink; ++dx) {
          const auto at = static_cast<std::size_t>((y * shrink + dy) * ml::Frame::kWidth +
                                                   x * shrink + dx);
          uint8_t rgb[4];
          std::memcpy(rgb, &colours[picture.pixels[at] & 15], 4);
          for (int c = 0; c < 3; ++c) sum[c] += rgb[c];
        }
      uint8_t* out = &thumb[static_cast<std::size_t>((y * w + x) * 4)];
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<uint8_t>(sum[c] / static_cast<unsigned>(shrink * shrink));
      out[3] = 255;
    }
  return thumb.data();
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
