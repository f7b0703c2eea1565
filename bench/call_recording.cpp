/*
 * Runs the engine with a trace attached, turns the trace text into raster calls, and checks them
 * by drawing them again. TraceParser follows the settings from the first line on, but keeps calls
 * only from the workload's first tick. The calls are replayed on a copy of the screen taken before
 * the workload and must end in the screen taken after it. Only then is each call drawn alone on a
 * scratch screen, to list the pixels it stores.
 */
#include "bench/call_recording.hpp"

#include <charconv>
#include <cstring>

#include "bench/engine_runs.hpp"
#include "bench/pixel_collector.hpp"
#include "gfx/gfx.hpp"
#include "gfx/raster.hpp"
#include "gfx/trace.hpp"

namespace ml::bench {
namespace {

// The settings of the graphics layer that decide what a call draws,
// followed through the trace the way the layer keeps them.
struct GfxSettings {
  bool graphics = false;
  int origin_x = 0, origin_y = 0;
  int pos_x = 0, pos_y = 0;
  uint8_t colour = 15;
  uint16_t style = 0xFFFF;
  uint8_t fill = 0;

  // Keeps graphics and puts the rest back to the defaults, so graphics must be set before the
  // call.
  void reset() { *this = GfxSettings{graphics}; }
};

class TraceParser {
 public:
  // The default mask goes in first, so that fill 0 in fresh settings names it; this needs
  // out.fills to be empty on entry.
  TraceParser(Recording& out, uint32_t first_tick) : out_(out), first_tick_(first_tick) {
    out_.fills.push_back(FillMask{});
  }

  // Settings are followed on every tick, while calls count only when recording. Missing numbers
  // read as 0, and names not listed here are passed over.
  bool line(std::string_view l, std::string& error) {
    std::string_view name = word(l);
    long a[8] = {};
    int n = 0;
    while (n < 8 && !l.empty()) {
      std::string_view w = word(l);
      // Stops at the first word that does not start with a number, so n counts the numbers before
      // it.
      if (std::from_chars(w.data(), w.data() + w.size(), a[n]).ec != std::errc()) break;
      ++n;
    }
    if (name == "tick") {
      recording_ = a[0] >= first_tick_;
    } else if (name == "gfx_set_video_mode") {
      gfx_.graphics = a[0] == 0x12;
      gfx_.reset();
      if (recording_) return fail(error, name);
    } else if (name == "gfx_set_view_origin") {
      gfx_.origin_x = static_cast<int>(a[0]);
      gfx_.origin_y = static_cast<int>(a[1]);
    } else if (name == "gfx_set_color") {
      gfx_.colour = static_cast<uint8_t>(a[0] & 15);
    } else if (name == "gfx_set_line_style") {
      gfx_.style = static_cast<uint16_t>(a[0]);
    } else if (name == "gfx_set_fill_mask") {
      gfx_.fill = fill_index(n, a);
    } else if (name == "gfx_move_to") {
      gfx_.pos_x = static_cast<int>(a[0]);
      gfx_.pos_y = static_cast<int>(a[1]);
    } else if (name == "gfx_line_to") {
      // The position is kept without the origin and moves even when add drops the call, so a later
      // line still starts in the right place.
      add(RasterCall::Kind::Line, false, gfx_.pos_x, gfx_.pos_y, a[0], a[1]);
      gfx_.pos_x = static_cast<int>(a[0]);
      gfx_.pos_y = static_cast<int>(a[1]);
    } else if (name == "gfx_set_pixel") {
      add(RasterCall::Kind::Pixel, false, a[0], a[1], a[0], a[1]);
    } else if (name == "gfx_ellipse") {
      const bool filled = a[0] == static_cast<long>(FillMode::Interior);
      add(RasterCall::Kind::Ellipse, filled, a[1], a[2], a[3], a[4]);
    } else if (name == "gfx_rectangle" || name == "gfx_clear_screen" ||
               name == "gfx_graphic_text") {
      // RasterCall has no kind for these, so they end the recording; outside graphics mode they
      // are passed over, as add does with the others.
      if (recording_ && gfx_.graphics) return fail(error, name);
    }
    return true;
  }

 private:
  static std::string_view word(std::string_view& l) {
    const std::size_t end = std::min(l.find(' '), l.size());
    std::string_view w = l.substr(0, end);
    // Drops the space as well, clamped for the last word: "tick 3" gives "tick" and leaves "3".
    l.remove_prefix(std::min(end + 1, l.size()));
    return w;
  }

  static bool fail(std::string& error, std::string_view name) {
    error = "the workload also calls " + std::string(name);
    return false;
  }

  // Equal masks share one entry. Any count of numbers but eight selects the default mask.
  uint8_t fill_index(int n, const long* a) {
    FillMask m;
    if (n == 8) {
      m.solid = false;
      for (int i = 0; i < 8; ++i) m.rows[i] = static_cast<uint8_t>(a[i]);
    }
    for (std::size_t i = 0; i < out_.fills.size(); ++i)
      if (out_.fills[i] == m) return static_cast<uint8_t>(i);
    out_.fills.push_back(m);
    return static_cast<uint8_t>(out_.fills.size() - 1);
  }

  // Adds the origin in force at the time of the call: x 20 with origin 100 is stored as 120.
  void add(RasterCall::Kind kind, bool filled, long x0, long y0, long x1, long y1) {
    if (!recording_ || !gfx_.graphics) return;
    out_.calls.push_back({kind, filled, gfx_.colour, gfx_.fill, gfx_.style,
                          static_cast<int>(x0) + gfx_.origin_x,
                          static_cast<int>(y0) + gfx_.origin_y,
                          static_cast<int>(x1) + gfx_.origin_x,
                          static_cast<int>(y1) + gfx_.origin_y});
  }

  Recording& out_;
  uint32_t first_tick_;
  GfxSettings gfx_;
  bool recording_ = false;
};

Box call_box(const RasterCall& c) {
  // An outline may round out of its box by a pixel.
  return box_of(c.x0, c.y0, c.x1, c.y1, c.kind == RasterCall::Kind::Ellipse ? 1 : 0);
}

// False when a call stored a pixel outside its box.
bool collect_stores(Recording& r) {
  PixelCollector collector;
  std::vector<uint32_t> offsets;
  r.first_store.reserve(r.calls.size() + 1);
  for (const RasterCall& c : r.calls) {
    // Taken before the call's own stores are added: calls storing 3 and 2 pixels give 0 and 3, and
    // the push after the loop gives 5.
    r.first_store.push_back(static_cast<uint32_t>(r.stores.size()));
    draw_call(collector.scratch(), c, r.fills);
    offsets.clear();
    collector.take(call_box(c), offsets);
    // Offset 645 in colour 11 packs to 11 * 1048576 + 645 = 11534981.
    for (uint32_t o : offsets)
      r.stores.push_back(o | static_cast<uint32_t>(c.colour) << kStoreColourShift);
  }
  r.first_store.push_back(static_cast<uint32_t>(r.stores.size()));
  return collector.clean();
}

}  // namespace

void draw_call(Screen& s, const RasterCall& c, const std::vector<FillMask>& fills) {
  switch (c.kind) {
    case RasterCall::Kind::Line:
      raster_line(s, c.x0, c.y0, c.x1, c.y1, c.colour, c.style);
      break;
    case RasterCall::Kind::Pixel:
      raster_pixel(s, c.x0, c.y0, c.colour);
      break;
    case RasterCall::Kind::Ellipse:
      raster_ellipse(s, c.x0, c.y0, c.x1, c.y1, c.filled, c.colour, c.style,
                     fills[c.fill]);
      break;
  }
}

bool record_workload(std::string_view script, uint32_t first_tick, uint32_t ticks,
                     Recording& out, std::string& error) {
  std::string text;
  Trace trace(&text);
  // Stands before tick 1, so the trace also covers the ticks ahead of the workload and the
  // settings they make.
  EngineRun run(script, 1);
  run.engine().set_trace(&trace);
  if (first_tick > 1 && !run.advance(first_tick - 1)) {
    error = "the run ended before the workload";
    return false;
  }
  out.before = std::make_unique<Screen>(run.engine().gfx().screen());
  if (!run.advance(ticks)) {
    error = "the run ended early";
    return false;
  }
  out.after = std::make_unique<Screen>(run.engine().gfx().screen());
  run.engine().set_trace(nullptr);
  trace.flush();

  TraceParser parser(out, first_tick);
  for (std::size_t at = 0; at < text.size();) {
    // A last line without a newline runs to the end of the text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (!parser.line(std::string_view(text).substr(at, end - at), error)) return false;
    at = end + 1;
  }
  for (const RasterCall& c : out.calls) {
    out.lines += c.kind == RasterCall::Kind::Line;
    out.pixels += c.kind == RasterCall::Kind::Pixel;
    out.ellipses += c.kind == RasterCall::Kind::Ellipse;
  }

  auto replayed = std::make_unique<Screen>(*out.before);
  for (const RasterCall& c : out.calls) draw_call(*replayed, c, out.fills);
  if (replayed->pixels != out.after->pixels) {
    error = "replaying the recorded calls does not give the workload's screen";
    return false;
  }
  if (!collect_stores(out)) {
    error = "a call stored pixels outside its box";
    return false;
  }
  return true;
}

}  // namespace ml::bench
