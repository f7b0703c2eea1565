/*
 * Runs the program as a loop over state_. Each case of run() either moves to another state and
 * goes round again, or returns an event with state_ set to where the next call resumes. Keys come
 * from keys_, which the host fills; ticks are announced before they begin. The text screens all
 * lead back through StartSequence, where flags_ decides between the title, the options' way back
 * and a restart straight into the pattern loop.
 */
#include "shell/engine.hpp"

#include "elements/element_pass.hpp"
#include "patterns/key_table.hpp"
#include "patterns/requests.hpp"
#include "shell/text_screens.hpp"
#include "shell/title_screen.hpp"

namespace ml {

namespace {

constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kF1Scan = 59;  // also ';' on the exit and closing screens

bool is_printable(uint8_t ch) { return ch >= 32 && ch <= 126; }

// The line-style mask a selector names; 0 is the style saved at start.
uint16_t line_style_mask(uint8_t selector, uint16_t saved) {
  // Selector 0 and values with no mask here, such as 1, fall to the saved style.
  switch (selector) {
    case 2: return 0x0FF0;
    case 3: return 0x3C3C;
    case 4: return 0x6666;
    case 5: return 0xAAAA;
    case 6: return 0x1818;
    default: return saved;
  }
}

}  // namespace

Engine::Engine(uint16_t seed) : seed_(seed) {}

EngineScreen Engine::screen_shown() const {
  switch (state_) {
    case State::ProgramEntry:
    case State::StartSequence: return EngineScreen::Start;
    case State::TitleSparkle:
    case State::TitleRead:
    case State::TitleReadSecond: return EngineScreen::Title;
    case State::LoopHead:
    case State::FrameStart:
    case State::ReadKey:
    case State::ReadExtended: return EngineScreen::Pattern;
    case State::OptionsRead: return EngineScreen::Options;
    case State::ExitRead:
    // The closing screen is not drawn until this state runs, so during the first Y's wait the exit
    // screen is still the one shown. ExitFinish likewise still shows the closing screen.
    case State::ClosingScreen: return EngineScreen::Exit;
    case State::ClosingRead:
    case State::ExitFinish: return EngineScreen::Closing;
    case State::Ended: return EngineScreen::Ended;
  }
  return EngineScreen::Ended;
}

bool Engine::begin_tick() {
  // Works in pairs of calls: the first returns false so that run() yields TickDue, the second, on
  // the host's next run(), counts the tick and lets it proceed. The first tick is thus number 1.
  if (!tick_yielded_) {
    tick_yielded_ = true;
    return false;
  }
  tick_yielded_ = false;
  ++ticks_;
  if (Trace* t = gfx_.trace()) t->tick(ticks_);
  return true;
}

bool Engine::take_key(uint8_t& ch) {
  // `ch` and the state stay as they were, so after NeedKey the same read is tried again.
  if (keys_.empty()) return false;
  ch = keys_.pop();
  if (Trace* t = gfx_.trace()) t->key(ch);
  return true;
}

EngineResult Engine::wait_then(State next, uint32_t ms) {
  if (Trace* t = gfx_.trace()) t->wait(ms);
  // The state moves on before the wait, so the next run() carries on after it; the engine does not
  // measure the time itself.
  state_ = next;
  return {EngineEvent::Wait, ms, 0};
}

void Engine::frame_loop_entry() {
  gfx_.gfx_set_view_origin(319, 239);
  flags_.options = 0;
  // A pending run gets its first five elements here: install_startup_pattern() sets the repeat
  // counter to 4 and empties the FIFO, so this auto_step() retires none and draws until the
  // counter is used up. Auto mode that is already running, or off, passes through unchanged.
  if (auto_.state == AutoDesigner::kPending) {
    install_startup_pattern(auto_, pattern_, elements_);
    auto_step(auto_, elements_, ctx_);
  }
  state_ = State::LoopHead;
}

void Engine::frame_start() {
  if (auto_.state != AutoDesigner::kOff) {
    ++auto_.frame_counter;
    // Counting from 0, frames 1 to 511 get their element pass and the 512th becomes the auto step.
    // That frame has used up a tick all the same.
    if (auto_.frame_counter >= AutoDesigner::kPeriod) {
      // The auto step takes the place of this frame's element pass and
      // key poll; the frame begins again at the loop head.
      auto_.frame_counter = 0;
      auto_step(auto_, elements_, ctx_);
      state_ = State::LoopHead;
      return;
    }
  }
  element_pass(elements_, ctx_);
  // With no key the next frame skips LoopHead, so the line style is not compared again on each
  // frame. The key stays in the buffer for ReadKey to take.
  state_ = keys_.empty() ? State::FrameStart : State::ReadKey;
}

void Engine::pattern_key(bool extended, uint8_t code) {
  // Reached for Enter and every printable character, but for an extended key only if
  // find_pattern_key() knows it; other extended keys leave auto mode running.
  auto_.state = AutoDesigner::kOff;
  write_pattern_requests(pattern_,
                         pattern_requests_for(own_patterns_, pattern_key_index(extended, code)));
  apply_pattern_requests(pattern_, elements_, gfx_);
  state_ = State::LoopHead;
}

void Engine::dispatch_character(uint8_t ch) {
  if (ch == kEnter || is_printable(ch)) {
    pattern_key(false, ch);
  } else if (ch == kEsc) {
    draw_exit_screen(gfx_);
    state_ = State::ExitRead;
  } else {
    // The lead byte of an extended key, or any other control or high
    // character: the next character is taken as a scan code.
    state_ = State::ReadExtended;
  }
}

void Engine::dispatch_extended(uint8_t scan) {
  if (scan == kF1Scan) {
    // auto_ is left alone, so an auto run goes on after the options screen is closed.
    open_options_screen();
  } else if (find_pattern_key(true, scan)) {
    pattern_key(true, scan);
  } else {
    state_ = State::LoopHead;  // ignored: nothing changes
  }
}

void Engine::open_options_screen() {
  draw_options_screen(gfx_);
  state_ = State::OptionsRead;
}

void Engine::start_new_auto_run() {
  flags_.restart = 1;
  // Both settings are needed: `restart` takes StartSequence past the randomisation and the title,
  // and kPending makes frame_loop_entry() install a fresh pattern.
  auto_.state = AutoDesigner::kPending;
  state_ = State::StartSequence;
}

EngineResult Engine::run() {
  for (;;) {
    uint8_t ch = 0;
    switch (state_) {
      case State::ProgramEntry:
        // Taken before the first mode change and drawing. ExitFinish puts the colour and line
        // style back; the fill mask goes to the title screen.
        saved_.colour = gfx_.gfx_get_color();
        saved_.line_style = gfx_.gfx_get_line_style();
        saved_.fill = gfx_.gfx_get_fill_mask();
        state_ = State::StartSequence;
        break;

      case State::StartSequence:
        gfx_.gfx_set_video_mode(Gfx::kModeGraphics);
        // LoopHead compares against this, so a selector other than 0 has its mask set again after
        // the mode change.
        applied_line_style_ = 0;
        // Tested first, so a return to the pattern loop keeps the elements instead of drawing them
        // at random again.
        if (flags_.restart) {
          flags_.restart = 0;
          frame_loop_entry();
          break;
        }
        if (flags_.options) {
          flags_.options = 0;  // back from the options: no second randomisation
        } else {
          startup_randomisation(elements_, ctx_, seed_);
        }
        if (flags_.title == 1) {
          flags_.title = 0;  // the title screen clears it as it begins to draw
          draw_title_screen(gfx_, random_, saved_.fill, texts_.edition_line);
          state_ = State::TitleSparkle;
        } else {
          frame_loop_entry();
        }
        break;

      case State::TitleSparkle:
        if (!begin_tick()) return {EngineEvent::TickDue};
        draw_title_sparkle(gfx_, random_);
        // The key is only noticed here; TitleRead takes it from the buffer.
        if (!keys_.empty()) state_ = State::TitleRead;
        break;

      case State::TitleRead:
        if (!take_key(ch)) return {EngineEvent::NeedKey};
        if (ch == kEnter) {
          flags_.options = 0;
          gfx_.gfx_clear_screen(0);
          frame_loop_entry();
        } else if (ch == kEsc || is_printable(ch)) {
          // These keys do nothing on the title, Esc included; the sparkle goes on.
          state_ = State::TitleSparkle;
        } else {
          state_ = State::TitleReadSecond;
        }
        break;

      case State::TitleReadSecond:
        if (!take_key(ch)) return {EngineEvent::NeedKey};
        if (ch == kF1Scan) {
          // Remembers that the options were opened from the title, so that Enter there leads back
          // to it.
          flags_.options = 1;
          open_options_screen();
        } else {
          state_ = State::TitleSparkle;
        }
        break;

      case State::LoopHead:
        if (pattern_.line_style_selector != applied_line_style_) {
          gfx_.gfx_set_line_style(
              line_style_mask(pattern_.line_style_selector, saved_.line_style));
          applied_line_style_ = pattern_.line_style_selector;
        }
        state_ = State::FrameStart;
        break;

      case State::FrameStart:
        if (!begin_tick()) return {EngineEvent::TickDue};
        frame_start();
        break;

      case State::ReadKey:
        if (!take_key(ch)) return {EngineEvent::NeedKey};
        dispatch_character(ch);
        break;

      case State::ReadExtended:
        if (!take_key(ch)) return {EngineEvent::NeedKey};
        dispatch_extended(ch);
        break;

      case State::OptionsRead:
        if (!take_key(ch)) return {EngineEvent::NeedKey};
        if (ch != kEnter) break;  // every other key is ignored here
        // 1 means the title opened this screen. From elsewhere it is 0, since frame_loop_entry()
        // clears it, and `restart` then resumes the pattern loop.
        if (flags_.options == 1) {
          flags_.title = 1;
        } else {
          flags_.restart = 1;
        }
        state_ = State::StartSequence;
        break;

      case State::ExitRead:
      case State::ClosingRead: {
        if (!take_key(ch)) return {EngineEvent::NeedKey};
        // Every character is compared as it arrives, so the scan code of an
        // extended key counts like a character: F1 and ';' both open the
        // options, Shift+F6 and Alt+2 answer like 'Y' and 'y'.
        const bool closing = state_ == State::ClosingRead;
        if (ch == kEnter) {
          start_new_auto_run();
        } else if (ch == kF1Scan) {
          open_options_screen();
        } else if (ch == 'Y' || ch == 'y') {
          // Leaving takes two confirmations, each followed by a second's wait: the first leads to
          // the closing screen, the second to the end. Keys not tested here leave the state alone,
          // and the next one is read.
          return wait_then(closing ? State::ExitFinish : State::ClosingScreen, 1000);
        }
        break;
      }

      case State::ClosingScreen:
        draw_closing_screen(gfx_, texts_);
        state_ = State::ClosingRead;
        break;

      case State::ExitFinish:
        gfx_.gfx_set_color(saved_.colour);
        gfx_.gfx_set_line_style(saved_.line_style);
        gfx_.gfx_set_video_mode(Gfx::kModeOriginal);
        if (Trace* t = gfx_.trace()) t->exit(0);
        state_ = State::Ended;
        return {EngineEvent::Exit, 0, 0};

      case State::Ended:
        // Calling run() again after the end is harmless: it repeats Exit and changes nothing.
        return {EngineEvent::Exit, 0, 0};
    }
  }
}

}  // namespace ml
