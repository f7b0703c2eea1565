/*
 * Plays one pattern key in a session of its own, started by a short key script. pattern_picture
 * runs that session to its end and draws the last screen, while pattern_run hands the session over
 * for its caller to advance.
 */
#include "web/run_picture.hpp"

#include "gfx/frame.hpp"
#include "patterns/key_table.hpp"
#include "web/frame_rgba.hpp"

namespace ml {

namespace {

constexpr uint16_t kPictureSeed = 1;

std::unique_ptr<WebSession> open_run(int key, const OwnPatterns& own, WebMode mode,
                                     uint32_t tick_limit, WebSession::Clock clock) {
  auto run = std::make_unique<WebSession>();
  std::string error;
  if (!run->open(kPictureSeed, pattern_key_script(key), mode, tick_limit, clock, error))
    return nullptr;
  run->engine().set_own_patterns(own);  // before tick 1, when the key comes
  return run;
}

}  // namespace

std::string pattern_key_script(int key) {
  const PatternKeyRow& row = pattern_key_rows()[static_cast<std::size_t>(key)];
  const std::string code = "#" + std::to_string(row.code);
  // An extended key is typed as a zero and then its code, so code 59 gives "Enter @1 #0 #59".
  return "Enter @1 " + (row.extended ? "#0 " + code : code);
}

bool pattern_picture(int key, const OwnPatterns& own, uint32_t ticks, int shrink,
                     WebSession::Clock clock, uint8_t* out) {
  if (key < 0 || key >= kPatternKeyCount || !is_shrink(shrink)) return false;
  // The key comes at tick 1, so the limit is one more than `ticks`; 0 ticks gives limit 1, since a
  // limit of 0 would mean none.
  const std::unique_ptr<WebSession> run = open_run(key, own, WebMode::Scripted, ticks + 1, clock);
  if (!run) return false;
  // A call that spends its one-second budget returns Running, so it is repeated until the run
  // ends.
  while (run->run_scripted(1'000'000'000) == WebState::Running) {
  }
  static Frame picture;
  compose_frame(run->engine().gfx().screen(), true, picture);
  shrunk_rgba(picture, shrink, out);
  return true;
}

std::unique_ptr<WebSession> pattern_run(int key, const OwnPatterns& own,
                                        WebSession::Clock clock) {
  if (key < 0 || key >= kPatternKeyCount) return nullptr;
  return open_run(key, own, WebMode::Replay, 0, clock);
}

}  // namespace ml
