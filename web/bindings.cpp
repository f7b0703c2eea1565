// What the page's script calls: one run at a time, its picture as RGBA for
// the canvas, its keys, and the GIF recorder writing into memory.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gfx/frame.hpp"
#include "keyboard/browser_keys.hpp"
#include "keyboard/dom_codes.hpp"
#include "keyboard/host_keys.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "patterns/key_table.hpp"
#include "run/session_log.hpp"
#include "patterns/pattern_lines.hpp"
#include "patterns/pattern_words.hpp"
#include "present/layout.hpp"
#include "present/present_timing.hpp"
#include "present/scale_frame.hpp"
#include "present/sharp_scale.hpp"
#include "present/shown_frame.hpp"
#include "web/frame_rgba.hpp"
#include "web/page_clock.hpp"
#include "web/run_picture.hpp"
#include "web/web_recording.hpp"
#include "web/session/web_session.hpp"
#include "web/session/session_link.hpp"
#include "web/web_texts.hpp"

namespace {

int64_t ms_to_ns(double ms) { return static_cast<int64_t>(ms * 1e6); }

// What ml_key_down answers: the page's own action in the low bits, and a
// bit above them for a key the program took.
constexpr int kActionBits = 15;
constexpr int kForProgram = 16;
static_assert(static_cast<int>(ml::HostAction::ToggleRecording) <= kActionBits &&
              static_cast<int>(ml::HostAction::SwitchScaling) <= kActionBits &&
              static_cast<int>(ml::HostAction::DefaultRate) <= kActionBits);
// ml_pattern_key's bit for a key that arrives as 0 and a scan code.
constexpr int kExtendedKey = 256;

std::unique_ptr<ml::WebSession> session;
std::string message;  // the last error or script handed out
ml::Frame frame;
std::array<uint8_t, ml::Frame::kWidth * ml::Frame::kHeight * 4> rgba;
// The rows [first, end) of the last picture ml_frame gave that differ from
// the one it gave before: all that the page uploads.
std::array<int, 2> changed_rows{0, ml::Frame::kHeight};
// The rows of `rgba` behind `frame`: those changed since ml_frame_rgba
// last made them (the sharp fill shows no 640x480 canvas while it runs).
std::array<int, 2> rgba_behind{0, ml::Frame::kHeight};
// The sharp fill the page draws without WebGL: the picture, what of the
// frame it shows, and the rectangles of it the last present changed.
ml::ShownFrame sharp_shown;
std::vector<uint8_t> sharp_pixels;
ml::PaintedRects sharp_painted;
ml::WebRecording recording;
// What the page hands over in memory rather than on the stack, which a
// long key script or link would overrun: a key script for ml_open, a
// link's bytes for ml_parse_link.
std::vector<uint8_t> input;
std::vector<uint8_t> link_bytes;  // the session's share link
ml::OwnPatterns next_patterns;     // what the next ml_open's keys start (ml_set_patterns)
std::string link_patterns;         // the last link's, as ml_link_patterns() gives them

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

// The keys the session has been given so far, from its log's own script.
std::vector<ml::ScheduledKey> session_keys() {
  std::vector<ml::ScheduledKey> keys;
  std::string error;
  ml::parse_key_script(session->session_script(), keys, error);
  return keys;
}

// Which pattern keys, by position in the table, are among `keys` (an
// extended key is a 0 and its scan code).
std::array<bool, ml::kPatternKeyCount> typed_pattern_keys(const std::vector<ml::ScheduledKey>& keys) {
  std::array<bool, ml::kPatternKeyCount> typed{};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool extended = keys[i].ch == 0 && i + 1 < keys.size();
    const uint8_t code = extended ? keys[++i].ch : keys[i].ch;
    if (const int key = ml::pattern_key_index(extended, code); key >= 0)
      typed[static_cast<std::size_t>(key)] = true;
  }
  return typed;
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

// Room for `size` bytes of input (see `input`), or null when no key
// script or link is that large (or for 0 bytes).
EMSCRIPTEN_KEEPALIVE uint8_t* ml_input(int size) {
  if (size < 0 || static_cast<std::size_t>(size) > ml::kMaxSessionFileBytes) return nullptr;
  input.assign(static_cast<std::size_t>(size), 0);
  return input.data();
}

// The key script at ml_input(); mode: 0 scripted, 1 interactive, 2
// replay; tick_limit 0: none. 1 when the run is ready; 0 with
// ml_message() saying why not.
EMSCRIPTEN_KEEPALIVE int ml_open(int seed, int mode, uint32_t tick_limit) {
  session = std::make_unique<ml::WebSession>();
  const std::string script(input.begin(), input.end());
  const bool modes = mode >= 0 && mode <= static_cast<int>(ml::WebMode::Replay);
  if (modes && session->open(static_cast<uint16_t>(seed), script, static_cast<ml::WebMode>(mode),
                             tick_limit, ml::page_now_ns, message, next_patterns)) {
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
EMSCRIPTEN_KEEPALIVE int ml_set_patterns() {
  // From ml_input(), like the keys: a link's patterns may be longer than
  // the stack that a string argument is copied onto.
  const std::string lines(input.begin(), input.end());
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
                              {"Record", number(HostAction::ToggleRecording)},
                              {"Scaling", number(HostAction::SwitchScaling)}})},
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
      {"maxTicks", std::to_string(ml::kWebMaxTicks)},
      {"maxKeys", std::to_string(ml::kWebMaxKeys)},
      {"maxLinkBytes", std::to_string(ml::kMaxLinkBytes)},
      {"maxInput", std::to_string(ml::kMaxSessionFileBytes)},
      {"rateHz", number(ml::kDefaultRateHz)},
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
EMSCRIPTEN_KEEPALIVE int ml_paused() { return session->paused(); }
// The closing screen's lines for a screen touched rather than typed on.
EMSCRIPTEN_KEEPALIVE void ml_touch_texts(int touch) {
  session->engine().set_host_texts(touch ? ml::kWebTouchTexts : ml::kWebTexts);
}
EMSCRIPTEN_KEEPALIVE double ml_change_rate(int faster) { return session->change_rate(faster); }
// A replay to its end at once (rate 0) and back to its pace.
EMSCRIPTEN_KEEPALIVE double ml_rate() { return session->rate_hz(); }
EMSCRIPTEN_KEEPALIVE void ml_set_rate(double rate_hz) {
  if (rate_hz >= 0 && rate_hz <= 1e6) session->set_rate(rate_hz);
}
EMSCRIPTEN_KEEPALIVE void ml_take_over() { session->take_over(); }
EMSCRIPTEN_KEEPALIVE uint32_t ml_last_script_tick() { return session->last_script_tick(); }
// Ctrl+F9: back to the default rate, which it returns.
EMSCRIPTEN_KEEPALIVE double ml_default_rate() { return session->default_rate(); }

EMSCRIPTEN_KEEPALIVE const char* ml_session_script() {
  message = session->session_script();
  return message.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ml_session_file() {
  message = session->session_file();
  return message.c_str();
}

// The session as a share link's bytes (session_link.hpp), at
// ml_link_data(); returns their count, or -1 with ml_message() saying why
// no link replays it (it has run longer than a link may).
// It carries the patterns of the keys the session typed: the others change
// nothing in its replay, and a person's kept patterns stay their own.
EMSCRIPTEN_KEEPALIVE int ml_session_link() {
  const std::vector<ml::ScheduledKey> keys = session_keys();
  const std::array<bool, ml::kPatternKeyCount> typed = typed_pattern_keys(keys);
  ml::OwnPatterns used;
  for (int key = 0; key < ml::kPatternKeyCount; ++key)
    if (const ml::PatternRequests* own = session->engine().own_patterns().find(key);
        own && typed[static_cast<std::size_t>(key)])
      used.bind(key, *own);
  link_bytes = ml::session_link_bytes(session->seed(), keys, used);
  uint16_t seed = 0;
  std::vector<ml::ScheduledKey> replayed;
  ml::OwnPatterns own;
  if (!ml::parse_session_link(link_bytes, seed, replayed, own, message)) return -1;
  return static_cast<int>(link_bytes.size());
}
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_link_data() { return link_bytes.data(); }
// The bytes at ml_input() as a link's: a seed (returned, 0-65535), a key
// script (ml_message()) and the run's own patterns (ml_link_patterns(),
// lines for ml_set_patterns); -1 with ml_message() saying why not.
EMSCRIPTEN_KEEPALIVE int ml_parse_link() {
  uint16_t seed = 0;
  std::vector<ml::ScheduledKey> keys;
  ml::OwnPatterns own;
  if (!ml::parse_session_link(input, seed, keys, own, message)) return -1;
  message = ml::write_key_script(keys);
  link_patterns = ml::patterns_text(own);
  return seed;
}
EMSCRIPTEN_KEEPALIVE const char* ml_link_patterns() { return link_patterns.c_str(); }

// The screen as the window shows it now, in `frame`: 1 when that is a new
// picture, 0 when it is still the one the last call gave. `still`:
// blinking text shown, as a screenshot has it (the end of a scripted run).
EMSCRIPTEN_KEEPALIVE int ml_frame(int still) {
  static const ml::WebSession* shown_session = nullptr;
  static uint64_t shown_steps = 0;
  static bool shown_blink = true;

  const int64_t now = ml::page_now_ns();
  recording.showing(frame, now);  // the samples up to now show the last picture
  const ml::Screen& screen = session->engine().gfx().screen();
  const bool blink = still || ml::blink_visible(now);
  if (session.get() == shown_session && session->steps() == shown_steps &&
      (screen.mode != ml::VideoMode::Text || blink == shown_blink))
    return 0;
  shown_session = session.get();
  shown_steps = session->steps();
  shown_blink = blink;
  const uint64_t before = frame.picture;
  ml::compose_frame(screen, blink, frame);
  changed_rows = {0, ml::Frame::kHeight};
  if (frame.follows != 0 && frame.follows == before) {  // only the tiles listed changed
    changed_rows = {ml::Frame::kHeight, 0};
    for (int i = 0; i < frame.change_count; ++i) {
      const ml::TileChange& change = frame.changes[static_cast<std::size_t>(i)];
      const int top = change.tile / ml::Screen::Tiles::kColumns * ml::Screen::Tiles::kTile;
      changed_rows[0] = std::min(changed_rows[0], top + change.top);
      changed_rows[1] = std::max(changed_rows[1], top + change.bottom + 1);
    }
    if (changed_rows[0] >= changed_rows[1]) changed_rows = {0, 0};
  }
  if (changed_rows[0] < changed_rows[1])
    rgba_behind = {std::min(rgba_behind[0], changed_rows[0]),
                   std::max(rgba_behind[1], changed_rows[1])};
  return 1;
}

// That picture as 640 x 480 RGBA, its rows made since the last call.
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_frame_rgba() {
  const std::array<uint32_t, 16>& colours = ml::palette_rgba();
  const auto first = static_cast<std::size_t>(rgba_behind[0]) * ml::Frame::kWidth;
  const auto end = static_cast<std::size_t>(rgba_behind[1]) * ml::Frame::kWidth;
  for (std::size_t i = first; i < end; ++i)
    std::memcpy(&rgba[i * 4], &colours[frame.pixels[i] & 15], 4);
  rgba_behind = {ml::Frame::kHeight, 0};
  return rgba.data();
}

// The 16 colours as RGBA bytes, one word each.
EMSCRIPTEN_KEEPALIVE const uint32_t* ml_palette() { return ml::palette_rgba().data(); }
// The rows ml_frame's last picture changed: [first, end), as two ints.
EMSCRIPTEN_KEEPALIVE const int* ml_changed_rows() { return changed_rows.data(); }
// That picture as its 640 x 480 colour indices.
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_frame_indices() { return frame.pixels.data(); }

// The largest side of a sharp picture the page asks for.
constexpr int kLargestSharp = 8192;
// RGBA bytes in memory, read as little-endian words.
constexpr ml::ChannelMasks kRgbaMasks{0xFFu, 0xFF00u, 0xFF0000u};

// That picture in the sharp fill at w x h (4:3 as ml_layout gives it), as
// RGBA, mixed as the desktop mixes it; null beyond any screen's size.
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_sharp_rgba(int w, int h) {
  static std::vector<uint8_t> picture;
  if (w < 1 || h < 1 || w > kLargestSharp || h > kLargestSharp) return nullptr;
  picture.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  ml::sharp_scale_part(frame, w, h, {0, 0, w, h}, kRgbaMasks, ml::palette_rgba(), 4,
                       picture.data(), static_cast<std::size_t>(w) * 4);
  return picture.data();
}

// The sharp fill as the desktop presents it, for a canvas of w x h: the
// picture kept between calls (ml_sharp_pixels), only what changed since
// the last call mixed again; returns how many rectangles of it
// (ml_sharp_rects: x, y, width, height each) the canvas must be given.
// `whole`: the canvas lost what it showed. -1 beyond any screen's size.
EMSCRIPTEN_KEEPALIVE int ml_sharp_present(int w, int h, int whole) {
  if (w < 1 || h < 1 || w > kLargestSharp || h > kLargestSharp) return -1;
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  if (whole || sharp_pixels.size() != bytes) {
    sharp_shown.forget();
    sharp_pixels.resize(bytes);
  }
  const ml::FrameRegions& regions = sharp_shown.show(frame, w, h);
  return ml::scale_frame_regions(frame, regions, w, h, ml::palette_rgba(), 4, sharp_pixels.data(),
                                 static_cast<std::size_t>(w) * 4, sharp_painted,
                                 {ml::Scaling::Sharp, kRgbaMasks});
}
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_sharp_pixels() { return sharp_pixels.data(); }
EMSCRIPTEN_KEEPALIVE const ml::PixelRect* ml_sharp_rects() { return sharp_painted.data(); }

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
// The whole multiple a sharp picture of w x h is smoothed down from.
EMSCRIPTEN_KEEPALIVE int ml_sharp_prescale(int w, int h) {
  return ml::sharp_prescale({0, 0, w, h});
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
  const bool drawn = ml::pattern_picture(index, {}, ticks, shrink, ml::page_now_ns, thumb.data());
  return drawn ? thumb.data() : nullptr;
}

// Pattern key `index` starts `words` from now on in the visible run ("":
// its row again). 1 when taken; 0 with ml_message() naming the bad word.
EMSCRIPTEN_KEEPALIVE int ml_bind_key(int index, const char* words) {
  if (index < 0 || index >= ml::kPatternKeyCount) return 0;
  ml::PatternRequests requests;
  if (*words && !ml::parse_pattern_words(words, requests, message)) return 0;
  const ml::OwnPatterns& now = session->engine().own_patterns();
  ml::OwnPatterns next;
  for (int key = 0; key < ml::kPatternKeyCount; ++key)
    if (key == index) {
      if (*words) next.bind(key, requests);
    } else if (const ml::PatternRequests* kept = now.find(key)) {
      next.bind(key, *kept);
    }
  session->engine().set_own_patterns(next);
  return 1;
}

// Whether the visible run has been given pattern key `index` so far: once
// it has, a share link, which binds a key for the whole run, could not
// bind it anew.
EMSCRIPTEN_KEEPALIVE int ml_key_typed(int index) {
  if (index < 0 || index >= ml::kPatternKeyCount) return 0;
  return typed_pattern_keys(session_keys())[static_cast<std::size_t>(index)];
}

// Recording: 1 when started (0 when this build has no GIF encoder).
EMSCRIPTEN_KEEPALIVE int ml_record_start(int samples_per_second) {
  return recording.start(samples_per_second, frame, ml::page_now_ns());
}
EMSCRIPTEN_KEEPALIVE int ml_recording() { return recording.active(); }
// Ends the recording; its bytes stay at ml_record_data() until the next.
EMSCRIPTEN_KEEPALIVE int ml_record_stop() {
  return static_cast<int>(recording.stop(frame, ml::page_now_ns()).size());
}
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_record_data() { return recording.bytes().data(); }

}  // extern "C"
