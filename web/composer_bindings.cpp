// What the page's composer calls: patterns read and written as words, the
// way --pattern takes them, pictures of a pattern drawn away from the
// visible run, and runs of one pattern that move, for its preview and for
// the element under the pointer.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "elements/catalogue.hpp"
#include "gfx/frame.hpp"
#include "patterns/key_table.hpp"
#include "patterns/pattern_words.hpp"
#include "web/frame_rgba.hpp"
#include "web/page_clock.hpp"
#include "web/run_picture.hpp"

namespace {


// Pictures of a pattern are drawn on the first key of the table.
constexpr int kShownKey = 0;
// The preview and the element under the pointer.
constexpr int kLiveRuns = 2;

struct LiveRun {
  std::unique_ptr<ml::WebSession> run;
  uint64_t shown_steps = 0;
};
std::array<LiveRun, kLiveRuns> live;

std::string answer;   // the last text handed out
std::string problem;  // why the last words were refused
std::array<uint8_t, ml::Frame::kWidth * ml::Frame::kHeight * 4> pixels;
ml::Frame picture;

// The words bound to the shown key; false with `problem` saying why not.
bool own_of(const char* words, ml::OwnPatterns& own) {
  ml::PatternRequests requests;
  if (!ml::parse_pattern_words(words, requests, problem)) return false;
  own.bind(kShownKey, requests);
  return true;
}

// Requests as the composer holds them: a digit for each of the 83
// elements in catalogue order (0 off, 1 black, 2 coloured), then the line
// style and the two steps, a digit each (0: none).
constexpr std::size_t kDigits = ml::kElementCount - 1 + 3;

}  // namespace

extern "C" {

// The 83 elements a pattern may name, in catalogue order, as JSON:
// [{"name":"E1","colour":1},...]; colour 0 for those without a colour mode.
EMSCRIPTEN_KEEPALIVE const char* ml_elements() {
  static const std::string elements = [] {
    std::string json = "[";
    for (int cat = 1; cat < ml::kElementCount; ++cat)
      json += std::string(cat > 1 ? "," : "") + "{\"name\":\"" + ml::element_word(cat) +
              "\",\"colour\":" + (ml::has_colour_mode(cat) ? "1" : "0") + "}";
    return json + "]";
  }();
  return elements.c_str();
}

// The words of pattern key `index`'s row, and the name KEY=WORDS gives it.
EMSCRIPTEN_KEEPALIVE const char* ml_pattern_words(int index) {
  if (index < 0 || index >= ml::kPatternKeyCount) return "";
  answer = ml::pattern_words(ml::pattern_key_requests()[static_cast<std::size_t>(index)]);
  return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ml_pattern_name(int index) {
  if (index < 0 || index >= ml::kPatternKeyCount) return "";
  answer = ml::pattern_key_name(index);
  return answer.c_str();
}
// The key named as KEY=WORDS names it, or -1.
EMSCRIPTEN_KEEPALIVE int ml_pattern_named(const char* name) {
  return ml::pattern_key_named(name);
}

// `words` as the composer's digits (above); "" with ml_words_problem()
// saying why they are refused.
EMSCRIPTEN_KEEPALIVE const char* ml_read_words(const char* words) {
  ml::PatternRequests r;
  if (!ml::parse_pattern_words(words, r, problem)) return "";
  answer.clear();
  for (int cat = 1; cat < ml::kElementCount; ++cat)
    answer += static_cast<char>('0' + r.element[static_cast<std::size_t>(cat)]);
  for (const uint8_t setting : {r.line_style, r.e44_step, r.x3_step})
    answer += static_cast<char>('0' + setting);
  return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* ml_words_problem() { return problem.c_str(); }

// "KEY=WORDS" as --pattern reads it: the key's position in the table, and
// at ml_binding_text() the binding written anew; -1 with
// ml_words_problem() saying why it is refused.
EMSCRIPTEN_KEEPALIVE int ml_read_binding(const char* text) {
  ml::PatternBinding b;
  if (!ml::parse_pattern_binding(text, b, problem)) return -1;
  answer = ml::pattern_binding_text(b.key, b.requests);
  return b.key;
}
EMSCRIPTEN_KEEPALIVE const char* ml_binding_text() { return answer.c_str(); }

// The composer's digits as the shortest words that say them ("" when
// they are not digits the composer makes).
EMSCRIPTEN_KEEPALIVE const char* ml_write_words(const char* digits) {
  const std::string d = digits;
  answer.clear();
  if (d.size() != kDigits) return "";
  ml::PatternRequests r;
  for (int cat = 1; cat < ml::kElementCount; ++cat) {
    const char c = d[static_cast<std::size_t>(cat - 1)];
    if (c < '0' || c > '2') return "";
    r.element[static_cast<std::size_t>(cat)] = static_cast<uint8_t>(c - '0');
  }
  uint8_t* settings[] = {&r.line_style, &r.e44_step, &r.x3_step};
  for (std::size_t i = 0; i < 3; ++i) *settings[i] = static_cast<uint8_t>(d[kDigits - 3 + i] - '0');
  answer = ml::pattern_words(r);
  // Only what the words would read back: no setting out of its range.
  ml::PatternRequests back;
  std::string why;
  if (!ml::parse_pattern_words(answer, back, why) || !(back == r)) answer.clear();
  return answer.c_str();
}

// The pattern `words` describe as a key draws it `ticks` ticks after
// Enter and the key, shrunk by `shrink`, as RGBA; null for bad words.
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_words_picture(const char* words, uint32_t ticks,
                                                     int shrink) {
  ml::OwnPatterns own;
  if (!own_of(words, own)) return nullptr;
  return ml::pattern_picture(kShownKey, own, ticks, shrink, ml::page_now_ns, pixels.data())
             ? pixels.data()
             : nullptr;
}

// Live run `slot` starts `words` from a black screen, paced as the
// visible run is ("": stops it). 1 when it runs.
EMSCRIPTEN_KEEPALIVE int ml_live_open(int slot, const char* words) {
  if (slot < 0 || slot >= kLiveRuns) return 0;
  LiveRun& l = live[static_cast<std::size_t>(slot)];
  l = {};
  ml::OwnPatterns own;
  if (!*words || !own_of(words, own)) return 0;
  l.run = ml::pattern_run(kShownKey, own, ml::page_now_ns);
  return l.run != nullptr;
}

// Runs the ticks due in live run `slot` (for `budget_ms` at most), then
// gives its picture shrunk by `shrink` as RGBA, or null when the picture
// has not changed since the last call or the slot runs nothing.
EMSCRIPTEN_KEEPALIVE const uint8_t* ml_live_frame(int slot, double budget_ms, int shrink) {
  if (slot < 0 || slot >= kLiveRuns || !ml::is_shrink(shrink)) return nullptr;
  LiveRun& l = live[static_cast<std::size_t>(slot)];
  if (!l.run) return nullptr;
  l.run->advance(static_cast<int64_t>(budget_ms * 1e6));
  if (l.run->steps() == l.shown_steps) return nullptr;
  l.shown_steps = l.run->steps();
  ml::compose_frame(l.run->engine().gfx().screen(), true, picture);
  ml::shrunk_rgba(picture, shrink, pixels.data());
  return pixels.data();
}
EMSCRIPTEN_KEEPALIVE uint32_t ml_live_ticks(int slot) {
  if (slot < 0 || slot >= kLiveRuns || !live[static_cast<std::size_t>(slot)].run) return 0;
  return live[static_cast<std::size_t>(slot)].run->engine().ticks();
}

}  // extern "C"
