/*
 * Copies the engine's state at each event and reports every broken rule it finds, up to a limit,
 * as readable messages. Some rules hold for a single state: value ranges, agreement between an
 * element's fields, and the auto designer's FIFO. Others compare two states exactly one tick apart
 * with no key between them, and recompute how cursors, colours and active flags had to move. One
 * table-like function turns each element's private state into named fields, which serve both the
 * range check and the search for elements that moved without being stepped.
 */
#include "tests/engine/invariants.hpp"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "elements/inset_table.hpp"
#include "elements/spiral_tables.hpp"

namespace ml::test {

namespace {

constexpr int kEdge = 238;
constexpr int kX3Edge = RotatingLinesState::kX3Edge;
constexpr int kQuadrantM = 119;
constexpr int kLastColour = 15;
constexpr int kFirstStar = cat_e(31);

// X4 and X5 turn inwards at the first spiral point with a coordinate of 238.
constexpr int spiral_turn_index() {
  int i = 0;
  while (kSpiralTable[i] < kEdge && kSpiralTable[i + 1] < kEdge) i += 2;
  return i;
}
// The upper limit of the spiral index rests on this value, so a changed spiral table stops the
// build here.
static_assert(spiral_turn_index() == 2 * 252);

// One value of an element's state and the range its family gives it:
// lo..hi, and (value - lo) a multiple of `step`.
struct Field {
  const char* name = "";
  int value = 0;
  int lo = 0;
  int hi = 0;
  int step = 1;
};
// The largest family below uses four entries. add() does not test for a full array, so a family
// that needs more than this must raise the constant first.
constexpr std::size_t kMaxFields = 5;
// Resetting n to 0 is what empties the list; entries from n on may still hold values from an
// earlier element state and must not be read.
struct Fields {
  std::array<Field, kMaxFields> f{};
  std::size_t n = 0;
  void add(const char* name, int value, int lo, int hi, int step = 1) {
    f[n++] = {name, value, lo, hi, step};
  }
};

// A phase counter of bound B: -B ... B - 2 in steps of 2, keeping B's parity.
void add_phase(Fields& out, int value, int bound) {
  out.add("phase", value, -bound, bound - 2, 2);
}

// The pause counter must stay below its threshold between frames, because the step that reaches it
// ends the rest. Its step is the member's own increment, so a value off that grid is reported too.
void add_star(Fields& out, const StarSweep& s, const StarMotion& m) {
  out.add("radius", s.radius, StarSweep::kRestRadius, m.bound, 2);
  out.add("direction", static_cast<int>(s.direction), 0, 2);
  out.add("pause counter", s.pause, 0, m.pause_threshold - 1, m.pause_increment);
}

// The values an element keeps between frames, with their ranges. X1 and X2
// keep nothing of their own: their point cursor is shared.
void fields_of(const ElementStates& s, const PatternState& p, int cat, Fields& out) {
  out.n = 0;
  const int pool = pool_number(cat);
  if (cat == 0) {
    out.add("half-size", s.sweep.half_size, 0, SweepState::kStartHalfSize, 2);
  } else if (pool >= 1 && pool <= 8) {
    add_phase(out, s.circles.phase[pool - 1], kCircleMembers[pool - 1].bound);
  } else if (pool >= 9 && pool <= 16) {
    add_phase(out, s.diamonds.phase[pool - 9], kDiamondBounds[pool - 9]);
  } else if (pool == 17) {
    const SlidingDiamondState& e = s.single_lines.sliding_diamond;
    out.add("stage", e.stage, 1, 2);
    out.add("a", e.a, -kEdge, kEdge, 2);
    out.add("b", e.b, -kEdge, kEdge, 2);
    out.add("pause counter", e.pause, 0, kSingleLineThresholds[0] - 1, 4);
  } else if (pool == 18) {
    const SwingingLinesState& e = s.single_lines.swinging_lines;
    out.add("position", e.s, -kEdge, kEdge, 2);
    out.add("direction", e.direction, 0, 1);
    out.add("pause counter", e.pause, 0, kSingleLineThresholds[1] - 1, 4);
  } else if (pool == 19) {
    const AxisLinesState& e = s.single_lines.axis_lines;
    out.add("position", e.s, -kEdge, kEdge - 2, 2);
    out.add("half flag", e.outward, 0, 1);
    out.add("pause counter", e.pause, 0, kSingleLineThresholds[2] - 1, 4);
  } else if (pool == 20 || pool == 21) {
    const OutlineState& e = s.single_lines.outline[pool - 20];
    out.add("phase", e.s, -kEdge, kEdge - 2, 2);
    // The thresholds are indexed from E17 but the outline states from E20, so E20 reads threshold
    // 3 and outline 0.
    out.add("pause counter", e.pause, 0, kSingleLineThresholds[pool - 17] - 1, 4);
  } else if (pool == 22) {
    out.add("phase", s.single_lines.fan, -kEdge, kEdge - 2, 2);
  } else if (cat == cat_x(3)) {
    // The grid is the step in force now, counted from the lower edge, so a change of step also has
    // to leave the position on the new grid.
    out.add("position", s.rotating_lines.x3_position, -kX3Edge, kX3Edge - 1, p.x3_step);
  } else if (cat >= cat_x(4) && cat <= cat_x(5)) {
    const SpiralWalk& w = s.spiral_stars.spiral[cat - cat_x(4)];
    out.add("spiral index", w.index, 0, spiral_turn_index(), 2);
    out.add("direction", w.outwards, 0, 1);
  } else if (cat >= cat_x(6) && cat <= cat_x(7)) {
    // The index points at the x of a pair, so the last legal value is two below the table size.
    out.add("circle index", s.spiral_stars.circle_index[cat - cat_x(6)], 0,
            static_cast<int>(kCircleTable.size()) - 2, 2);
  } else if (cat == cat_x(8)) {
    out.add("stage", s.rotating_lines.x8_stage, 1, 2);
    out.add("position", s.rotating_lines.x8_position, -kEdge, kEdge - 2, 2);
  } else if (pool >= 23 && pool <= 30) {
    add_phase(out, s.octagons.phase[pool - 23], kOctagonMembers[pool - 23].bound);
  } else if (pool >= 31 && pool <= 38) {
    const int i = pool - 31;
    const EightPointMember& m = kEightPointMembers[i];
    add_star(out, s.eight_point_stars.sweep[i], m.motion);
    // A fixed member has its inset as state, a lagging one only the offset derived from it. With a
    // lag step of 2, a bound of 238 and a threshold of 70, the offset may lie anywhere from -4 to
    // 168.
    if (m.kind == CornerKind::fixed) {
      out.add("inset", s.eight_point_stars.inset[i], 0, 2);
    } else {
      // From minus the inset at the restart; one lag step further in while
      // the inward sweep passes the lag threshold, and never further out
      // than the bound is past the threshold.
      out.add("corner offset", s.eight_point_stars.offset[i], -2 - m.lag_step,
              m.motion.bound - m.lag_threshold);
    }
  } else if (pool >= 39 && pool <= 43) {
    const int i = pool - 39;
    const int hi = (i >= 1 && i <= 3) ? kQuadrantM + 1 : kQuadrantM;  // E40-E42 wrap past 119
    out.add("position", s.quadrant_figures.position[i], -kQuadrantM, hi);
    out.add("pause counter", s.quadrant_figures.pause[i], 0, kQuadrantMembers[i].threshold - 1,
            4);
    if (pool == 43) out.add("direction", s.quadrant_figures.direction, 0, 1);
  } else if (pool >= 44 && pool <= 51) {
    const int i = pool - 44;
    // The position runs from -half to half - 1 on the grid of the step. Only the first member has
    // a step that can change, so it is read from the pattern state.
    const int half = kCrossingHalfSizes[i];
    const int step = i == 0 ? p.e44_step : kCrossingStep;
    out.add("position", s.crossing_lines.position[i], -half, half - 1, step);
  } else if (pool >= 52 && pool <= 59) {
    add_phase(out, s.squares.phase[pool - 52], kSquareBounds[pool - 52]);
  } else if (pool >= 60 && pool <= 67) {
    const int i = pool - 60;
    add_star(out, s.twelve_point_stars.sweep[i], kTwelvePointMembers[i].motion);
    out.add("inset", s.twelve_point_stars.inset[i], 0, 2);
  } else if (pool >= 68 && pool <= 75) {
    const int i = pool - 68;
    add_star(out, s.sixteen_point_stars.sweep[i], kSixteenPointMembers[i].motion);
    out.add("inset", s.sixteen_point_stars.inset[i], 0, 2);
  }
}

}  // namespace

// Holds full copies, not references, since the engine goes on changing its state before the next
// check compares against this one.
struct InvariantChecker::Snapshot {
  uint32_t ticks = 0;
  EngineScreen screen = EngineScreen::Start;
  bool at_tick = false;  // taken at TickDue with no key waiting
  PatternState pattern;
  ElementStates elements;
  AutoDesigner auto_designer;
  std::array<Fields, kElementCount> fields;  // every element's, from `elements`
};

namespace {

using Snapshot = InvariantChecker::Snapshot;

// Collects the messages of one check, each opened with the tick it belongs to.
class Report {
 public:
  explicit Report(uint32_t tick) : tick_(tick) {}

  // Messages are only formatted for a violation: a check costs a compare.
  [[gnu::format(printf, 2, 3)]] void fail(const char* format, ...) {
    // Further failures are dropped once the list is full, so one broken state that trips many
    // rules still gives a short report.
    if (messages_.size() >= InvariantChecker::kMaxReports) return;
    char text[256];
    // The prefix takes at most 17 characters, so n stays well inside the buffer and the message
    // proper gets the rest; a longer one is cut off, not overrun.
    int n = std::snprintf(text, sizeof text, "tick %u: ", tick_);
    va_list args;
    va_start(args, format);
    std::vsnprintf(text + n, sizeof text - static_cast<std::size_t>(n), format, args);
    va_end(args);
    messages_.emplace_back(text);
  }
  void field(int cat, const Field& f) {
    // The order of the tests matters. A step taken from the pattern state could be 0, and testing
    // it first avoids a division by zero and reports the field instead; the range test before it
    // keeps the remainder from being taken of a negative number.
    if (f.value >= f.lo && f.value <= f.hi && f.step >= 1 && (f.value - f.lo) % f.step == 0)
      return;
    fail("%s %s %d outside %d..%d in steps of %d", name(cat), f.name, f.value, f.lo, f.hi,
         f.step);
  }
  // Moves the list out, so it is meant as the last call on a report.
  std::vector<std::string> take() { return std::move(messages_); }

  // The pointer leads into a table that lives until the program ends, so callers may keep it.
  static const char* name(int cat) { return names()[static_cast<std::size_t>(cat)].data(); }

 private:
  using Names = std::array<std::array<char, 4>, kElementCount>;
  static const Names& names() {
    // Built once, on the first call. Four characters hold the longest name, such as "E75", with
    // its terminator.
    static const Names table = [] {
      Names t{};
      for (int cat = 0; cat < kElementCount; ++cat) {
        const bool x = is_x_element(cat);
        std::snprintf(t[cat].data(), t[cat].size(), "%c%d", x ? 'X' : 'E',
                      x ? cat - cat_x(1) + 1 : pool_number(cat));
      }
      return t;
    }();
    return table;
  }

  uint32_t tick_;
  std::vector<std::string> messages_;
};

const char* name(int cat) { return Report::name(cat); }

// The FIFO is a ring over positions 1 to 81: after 81 comes 1, and position 0 is never returned.
uint8_t fifo_next(uint8_t position) {
  return position == AutoDesigner::kFifoLast ? 1 : static_cast<uint8_t>(position + 1);
}

// ---- states -----------------------------------------------------------------

void check_records(Report& r, const PatternState& p) {
  for (int cat = 0; cat < kElementCount; ++cat) {
    const ElementRecord& e = p.records[cat];
    if (e.active > 1) r.fail("%s active flag %d", name(cat), e.active);
    // Requests live only within a frame, so one still set here was never carried out.
    if (e.request != 0) r.fail("%s request %d left between frames", name(cat), e.request);
    // Elements with a colour mode may have the flag at 0 or 1; for the others it has to stay 0.
    if (has_colour_mode(cat) ? e.cycling > 1 : e.cycling != 0)
      r.fail("%s colour-cycling flag %d", name(cat), e.cycling);
    if (has_colour(cat) && (e.colour < 0 || e.colour > kLastColour))
      r.fail("%s colour %d outside 0..15", name(cat), e.colour);
  }
}

void check_pattern_wide(Report& r, const PatternState& p) {
  if (p.line_style_request != 0 || p.e44_step_request != 0 || p.x3_step_request != 0)
    r.fail("pattern-wide requests %d/%d/%d left between frames", p.line_style_request,
           p.e44_step_request, p.x3_step_request);
  const uint8_t sel = p.line_style_selector;
  // The legal selectors are 0 and 2 to 6; 1 is not among them.
  if (sel != 0 && (sel < 2 || sel > 6)) r.fail("line-style selector %d", sel);
  if (p.e44_step != 1 && p.e44_step != 2 && p.e44_step != 4) r.fail("E44 step %d", p.e44_step);
  if (p.x3_step != 1 && p.x3_step != 2 && p.x3_step != 4 && p.x3_step != 8)
    r.fail("X3 step %d", p.x3_step);
  if (p.point_cursor < 0 || p.point_cursor >= kPointCursorLimit)
    r.fail("point cursor %d outside 0..%d", p.point_cursor, kPointCursorLimit - 1);
}

// The stars' sweep: resting exactly at -2, turning at the bound, and the
// corner table read within its table.
void check_star(Report& r, int cat, const StarSweep& w, const StarMotion& m, int index,
                std::size_t table_size) {
  // Comparing the two truth values catches both errors at once: a resting star at another radius,
  // and a moving star still at the rest radius.
  const bool resting = w.direction == StarDirection::resting;
  if (resting != (w.radius == StarSweep::kRestRadius))
    r.fail("%s direction %d at radius %d", name(cat), static_cast<int>(w.direction), w.radius);
  // The frame that reaches the bound also turns the star, so between frames it is already inward
  // there.
  if (w.direction == StarDirection::outward && w.radius >= m.bound)
    r.fail("%s outward at radius %d, its bound %d", name(cat), w.radius, m.bound);
  if (w.pause != 0 && !resting) r.fail("%s pause counter %d outside a rest", name(cat), w.pause);
  // At the rest radius no corner is read and the index may be negative, which the cast would turn
  // into a huge number, hence the radius test first.
  if (w.radius >= 0 && static_cast<std::size_t>(index) >= table_size)
    r.fail("%s corner table index %d outside its table of %zu", name(cat), index, table_size);
}

// The field ranges come first, one value at a time; the tests after them tie several values of one
// element together, which a range cannot express.
void check_families(Report& r, const Snapshot& snap) {
  const ElementStates& s = snap.elements;
  for (int cat = 0; cat < kElementCount; ++cat) {
    const Fields& fs = snap.fields[cat];
    for (std::size_t i = 0; i < fs.n; ++i) r.field(cat, fs.f[i]);
  }

  // E17's stages, and rests: a pause counter runs only at the element's
  // resting position.
  const SingleLinesState& sl = s.single_lines;
  const SlidingDiamondState& e17 = sl.sliding_diamond;
  // In stage 1 only a moves, and it must be below 238 with b at 0; in stage 2 a stands at one of
  // the two edges while b moves.
  if (e17.stage == 1 && (e17.b != 0 || e17.a >= kEdge))
    r.fail("E17 stage 1 with a %d, b %d", e17.a, e17.b);
  if (e17.stage == 2 && e17.a != kEdge && e17.a != -kEdge)
    r.fail("E17 stage 2 with a %d", e17.a);
  if (e17.pause != 0 && (e17.stage != 1 || e17.a != -2))
    r.fail("E17 pause counter %d at a %d", e17.pause, e17.a);
  if (sl.swinging_lines.pause != 0 && sl.swinging_lines.s != -kEdge)
    r.fail("E18 pause counter %d at %d", sl.swinging_lines.pause, sl.swinging_lines.s);
  if (sl.axis_lines.pause != 0 && (sl.axis_lines.s != 0 || sl.axis_lines.outward != 0))
    r.fail("E19 pause counter %d at %d", sl.axis_lines.pause, sl.axis_lines.s);
  for (int i = 0; i < 2; ++i)
    if (sl.outline[i].pause != 0 && sl.outline[i].s != -2)
      r.fail("E%d pause counter %d at %d", 20 + i, sl.outline[i].pause, sl.outline[i].s);
  if (s.rotating_lines.x8_stage == 2 && s.rotating_lines.x8_position == 0)
    r.fail("X8 stage 2 at position 0");

  // One resting position for each of E39 to E43, in that order.
  constexpr std::array<int, 5> kRestAt = {kQuadrantM, 0, 0, 0, -kQuadrantM};
  for (int i = 0; i < 5; ++i)
    if (s.quadrant_figures.pause[i] != 0 && s.quadrant_figures.position[i] != kRestAt[i])
      r.fail("E%d pause counter %d at %d", 39 + i, s.quadrant_figures.pause[i],
             s.quadrant_figures.position[i]);

  for (int i = 0; i < 8; ++i) {
    // The eight-point stars' fixed tables are read at r, the others at r / 2.
    const EightPointMember& m8 = kEightPointMembers[i];
    const StarSweep& w8 = s.eight_point_stars.sweep[i];
    // A member without a table passes index 0 and size 1, which always satisfies the table test
    // and leaves only the sweep rules in force.
    check_star(r, cat_e(31 + i), w8, m8.motion, m8.table ? w8.radius : 0,
               m8.table ? m8.table->size() : 1);
    const StarSweep& w12 = s.twelve_point_stars.sweep[i];
    check_star(r, cat_e(60 + i), w12, kTwelvePointMembers[i].motion, w12.radius / 2,
               kTwelvePointMembers[i].table.size());
    const StarSweep& w16 = s.sixteen_point_stars.sweep[i];
    check_star(r, cat_e(68 + i), w16, kSixteenPointMembers[i].motion, w16.radius / 2,
               kSixteenPointMembers[i].table.size());
  }
}

// During a run the FIFO from the retire position up to the record position
// holds exactly the active pool elements, five after the first auto step,
// and none of X1-X8 is on.
void check_auto_designer(Report& r, const Snapshot& s) {
  const AutoDesigner& a = s.auto_designer;
  const PatternState& p = s.pattern;
  if (a.state != AutoDesigner::kOff && a.state != AutoDesigner::kRunning &&
      a.state != AutoDesigner::kPending)
    r.fail("auto-design state %d", a.state);
  if (a.frame_counter >= AutoDesigner::kPeriod)
    r.fail("auto frame counter %d not below %d", a.frame_counter, AutoDesigner::kPeriod);
  if (a.repeat_counter != 0) r.fail("auto repeat counter %d", a.repeat_counter);
  // Both positions are 0 until the first auto step, and until then the FIFO rules below do not
  // apply.
  const bool started = a.record_position != 0 || a.retire_position != 0;
  if (started && (a.record_position < 1 || a.record_position > AutoDesigner::kFifoLast ||
                  a.retire_position < 1 || a.retire_position > AutoDesigner::kFifoLast))
    r.fail("FIFO positions retire %d, record %d outside 1..81", a.retire_position,
           a.record_position);
  if (p.records[0].active == 1 && a.state != AutoDesigner::kRunning)
    r.fail("E0 on outside an auto run (auto-design state %d)", a.state);
  if (a.state == AutoDesigner::kPending)
    for (int cat = 0; cat < kElementCount; ++cat)
      if (p.records[cat].active != 0) r.fail("%s on while auto design is pending", name(cat));
  if (a.state != AutoDesigner::kRunning || !started) return;

  // Indexed directly by pool number, so entry 0 stays unused.
  std::array<bool, 76> recorded{};
  int count = 0;
  // Walks the ring from the oldest recruit to the slot before the next free one. Retire 79 and
  // record 3 visit 79, 80, 81, 1 and 2, which are the five expected. The count also ends the walk
  // if the record position is never met.
  for (uint8_t pos = a.retire_position; pos != a.record_position && count <= 81;
       pos = fifo_next(pos), ++count) {
    const int pool = a.fifo[pos];
    if (pool < 1 || pool > 75) {
      r.fail("FIFO position %d holds %d", pos, pool);
      // The entry still counts as a recruit, because the loop's own increment runs after a
      // continue.
      continue;
    }
    if (recorded[pool]) r.fail("E%d recorded twice in the FIFO", pool);
    recorded[pool] = true;
    if (p.records[cat_e(pool)].active != 1)
      r.fail("E%d in the FIFO at %d but off", pool, pos);
  }
  if (count != 5)
    r.fail("%d recruits between retire position %d and record position %d, expected 5", count,
           a.retire_position, a.record_position);
  // The converse of the walk: whatever is active must also be recorded, so the two sets are equal.
  for (int pool = 1; pool <= 75; ++pool)
    if (!recorded[pool] && p.records[cat_e(pool)].active == 1)
      r.fail("E%d on during an auto run but not in the FIFO", pool);
  for (int x = 1; x <= 8; ++x)
    if (p.records[cat_x(x)].active != 0) r.fail("X%d on during an auto run", x);
}

// ---- steps ------------------------------------------------------------------

bool never(const Snapshot&, int) { return false; }
bool only_e0(const Snapshot&, int cat) { return cat == 0; }
// Read from the earlier snapshot, since the flags before the tick decide which elements it steps.
bool was_active(const Snapshot& s, int cat) { return s.pattern.records[cat].active == 1; }

// Every element the tick did not step keeps its state and colour.
void check_unchanged(Report& r, const Snapshot& a, const Snapshot& b,
                     bool (*stepped)(const Snapshot&, int)) {
  for (int cat = 0; cat < kElementCount; ++cat) {
    if (stepped(a, cat)) continue;
    const Fields& fa = a.fields[cat];
    const Fields& fb = b.fields[cat];
    for (std::size_t i = 0; i < fa.n; ++i)
      if (fa.f[i].value != fb.f[i].value)
        r.fail("%s %s moved from %d to %d while not stepped", name(cat), fa.f[i].name,
               fa.f[i].value, fb.f[i].value);
    if (has_colour(cat) && a.pattern.records[cat].colour != b.pattern.records[cat].colour)
      r.fail("%s colour changed from %d to %d while not stepped", name(cat),
             a.pattern.records[cat].colour, b.pattern.records[cat].colour);
  }
}

// Colours come from the one cursor in catalogue order: X1 takes 4, X2 64,
// X3-X8 one each, every other element at most one (at a turn point). A
// changed colour must be the next matching entry of the sequence after the
// colours taken before it in this frame.
void check_colour_cursor(Report& r, const Snapshot& a, const Snapshot& b) {
  // The difference is taken modulo 256 so that a wrap counts correctly: from 250 to 3 is 9
  // colours.
  const uint8_t from = a.pattern.colour_cursor;
  const int taken = static_cast<uint8_t>(b.pattern.colour_cursor - from);
  // `used` is the fewest colours the elements seen so far can have taken, and `most` the largest
  // number they may have taken. The real count has to lie between the two.
  int used = 0;
  int most = 0;
  for (int cat = 1; cat < kElementCount; ++cat) {
    if (!was_active(a, cat)) continue;
    if (is_x_element(cat)) {
      const int n = cat == cat_x(1) ? 4 : cat == cat_x(2) ? 64 : 1;
      used += n;
      most += n;
      continue;
    }
    ++most;
    const int16_t colour = b.pattern.records[cat].colour;
    // An equal colour proves nothing: the element may not have turned, or may have drawn the same
    // colour again. It therefore raises only the upper limit.
    if (colour == a.pattern.records[cat].colour) continue;
    // Taking the earliest match after the previous one keeps catalogue order and the lowest
    // possible count. If three colours were taken and read 4, 7, 4, an element changing to 7 uses
    // two, and the next one changing to 4 uses the third.
    int j = used;
    while (j < taken && kColourSequence[static_cast<uint8_t>(from + j)] != colour) ++j;
    if (j == taken) {
      r.fail("%s colour %d is not among the colours taken from %d to %d", name(cat), colour,
             from, b.pattern.colour_cursor);
      // Without a match the place in the sequence is lost, and checks of later elements would only
      // repeat the same failure.
      return;
    }
    used = j + 1;
  }
  if (used > taken || taken > most)
    r.fail("colour cursor moved by %d from %d; the active elements take %d to %d", taken, from,
           used, most);
}

// A star that ends its rest takes the next inset; several restarting in one
// frame take consecutive ones in catalogue order.
void check_inset_cursor(Report& r, const Snapshot& a, const Snapshot& b) {
  const uint8_t from = a.pattern.inset_cursor;
  int restarts = 0;
  // `keeps`: the inset is state of its own that only a restart changes.
  auto member = [&](int cat, const StarSweep& wa, const StarSweep& wb, int16_t inset_a,
                    int16_t inset_b, bool keeps) {
    // Leaving the rest is the only change that takes an inset, and it shows as resting before and
    // outward after the tick.
    const bool restarted = was_active(a, cat) && wa.direction == StarDirection::resting &&
                           wb.direction == StarDirection::outward;
    if (!restarted) {
      if (keeps && inset_a != inset_b)
        r.fail("%s inset changed from %d to %d without a restart", name(cat), inset_a, inset_b);
      return;
    }
    // The number of restarts already seen gives the distance from the old cursor, modulo 256: with
    // the cursor at 255, the first restart reads entry 255 and the second entry 0.
    const int16_t expected = kInsetTable[static_cast<uint8_t>(from + restarts)];
    ++restarts;
    if (inset_b != expected)
      r.fail("%s inset %d after its restart, expected %d", name(cat), inset_b, expected);
  };
  const EightPointStarsState& ea = a.elements.eight_point_stars;
  const EightPointStarsState& eb = b.elements.eight_point_stars;
  // The three loops run in catalogue order because the restart count is shared by all of them. A
  // different order would expect the wrong insets whenever stars of two families restart in the
  // same frame.
  for (int i = 0; i < 8; ++i) {
    // A lagging member starts its corner offset at minus the inset, and the
    // restart radius 0 lies below every lag threshold, so it has not moved.
    if (kEightPointMembers[i].kind == CornerKind::fixed)
      member(kFirstStar + i, ea.sweep[i], eb.sweep[i], ea.inset[i], eb.inset[i], true);
    else
      member(kFirstStar + i, ea.sweep[i], eb.sweep[i], 0, static_cast<int16_t>(-eb.offset[i]),
             false);
  }
  const TwelvePointStarsState& ta = a.elements.twelve_point_stars;
  const TwelvePointStarsState& tb = b.elements.twelve_point_stars;
  for (int i = 0; i < 8; ++i)
    member(cat_e(60 + i), ta.sweep[i], tb.sweep[i], ta.inset[i], tb.inset[i], true);
  const SixteenPointStarsState& sa = a.elements.sixteen_point_stars;
  const SixteenPointStarsState& sb = b.elements.sixteen_point_stars;
  for (int i = 0; i < 8; ++i)
    member(cat_e(68 + i), sa.sweep[i], sb.sweep[i], sa.inset[i], sb.inset[i], true);
  if (b.pattern.inset_cursor != static_cast<uint8_t>(from + restarts))
    r.fail("inset cursor went from %d to %d with %d restarts", from, b.pattern.inset_cursor,
           restarts);
}

// X1 reads 4 points and X2 64, two entries each; a step that ends at or past
// 18333 restarts the cursor at random(33).
void check_point_cursor(Report& r, const Snapshot& a, const Snapshot& b) {
  // A restart draws at random, so from then on only an interval is known. From 18330, X1 adds 8
  // and passes the limit, giving 0..32; if X2 is on as well, it moves that to 128..160.
  int lo = a.pattern.point_cursor, hi = lo;  // the cursor lies in lo..hi
  auto step = [&](int cat, int entries) {
    if (!was_active(a, cat)) return;
    lo += entries;
    hi += entries;
    if (lo >= kPointCursorLimit) {  // only ever from an exact value
      lo = 0;
      hi = kPointCursorRestart - 1;
    }
  };
  // X1 has to come before X2, as in the catalogue, since a restart by X1 decides where X2 begins
  // to read.
  step(cat_x(1), 8);
  step(cat_x(2), 128);
  const int c = b.pattern.point_cursor;
  if (c < lo || c > hi)
    r.fail("point cursor went from %d to %d, expected %d..%d", a.pattern.point_cursor, c, lo,
           hi);
}

// An auto step takes the place of an ordinary frame: it swaps one element and starts E0, while the
// drawing cursors and the other elements stand still.
void check_auto_step(Report& r, const Snapshot& a, const Snapshot& b) {
  const AutoDesigner& da = a.auto_designer;
  const AutoDesigner& db = b.auto_designer;
  if (db.frame_counter != 0) r.fail("frame counter %d after an auto step", db.frame_counter);
  if (db.retire_position != fifo_next(da.retire_position) ||
      db.record_position != fifo_next(da.record_position))
    r.fail("an auto step moved the FIFO positions from %d/%d to %d/%d", da.retire_position,
           da.record_position, db.retire_position, db.record_position);
  if (b.pattern.records[0].active != 1 || b.elements.sweep.half_size != kEdge)
    r.fail("E0 not started at 238 by the auto step (half-size %d)", b.elements.sweep.half_size);
  if (a.pattern.colour_cursor != b.pattern.colour_cursor ||
      a.pattern.inset_cursor != b.pattern.inset_cursor ||
      a.pattern.point_cursor != b.pattern.point_cursor)
    r.fail("a cursor moved in an auto step");
  // One retired, one recruited (perhaps the same); nothing else switched.
  const int retired = cat_e(da.fifo[da.retire_position]);
  // The recruit is written at the old record position, so it is found in the new FIFO at the old
  // index.
  const int recruited = cat_e(db.fifo[da.record_position]);
  for (int cat = 1; cat < kElementCount; ++cat) {
    const int before = a.pattern.records[cat].active;
    const int after = b.pattern.records[cat].active;
    // The recruit is tested first because it can be the element just retired, which then has to
    // end up on.
    const int expected = cat == recruited ? 1 : cat == retired ? 0 : before;
    if (after != expected) r.fail("%s active flag %d after an auto step", name(cat), after);
  }
  // Apart from E0's start nothing is drawn, so nothing moves.
  check_unchanged(r, a, b, only_e0);
}

void check_frame(Report& r, const Snapshot& a, const Snapshot& b) {
  const AutoDesigner& da = a.auto_designer;
  // The counter stands still only while auto design is off; it advances in the pending state as
  // well as during a run.
  const int counter = da.state == AutoDesigner::kOff ? da.frame_counter : da.frame_counter + 1;
  if (b.auto_designer.frame_counter != counter)
    r.fail("frame counter went from %d to %d", da.frame_counter, b.auto_designer.frame_counter);
  // Only E0 switches itself off, at the end of its sweep.
  for (int cat = 1; cat < kElementCount; ++cat)
    if (a.pattern.records[cat].active != b.pattern.records[cat].active)
      r.fail("%s active flag changed in a frame without a key", name(cat));
  // The half-size shrinks by 2 per frame, 238 to 236 and so on. The frame that starts at 0 must
  // switch E0 off and put the size back to 238, ready for the next start.
  const int h = a.elements.sweep.half_size;
  const int h_after = b.elements.sweep.half_size;
  if (!was_active(a, 0)) {
    if (b.pattern.records[0].active != 0) r.fail("E0 switched on in a frame without a key");
  } else if (h == 0 ? (b.pattern.records[0].active != 0 || h_after != kEdge)
                    : (b.pattern.records[0].active != 1 || h_after != h - 2)) {
    r.fail("E0 swept from %d to %d", h, h_after);
  }
  check_unchanged(r, a, b, was_active);
  check_colour_cursor(r, a, b);
  check_inset_cursor(r, a, b);
  check_point_cursor(r, a, b);
}

void check_step(Report& r, const Snapshot& a, const Snapshot& b) {
  // No element may be stepped on the title screen, so the predicate here allows none to move.
  if (a.screen == EngineScreen::Title && b.screen == EngineScreen::Title) {
    // The sparkles draw from the generator only.
    if (a.pattern.colour_cursor != b.pattern.colour_cursor)
      r.fail("the title screen moved the colour cursor");
    check_unchanged(r, a, b, never);
    return;
  }
  // A tick that enters or leaves the pattern screen follows other rules, so no comparison is made.
  if (a.screen != EngineScreen::Pattern || b.screen != EngineScreen::Pattern) return;
  const AutoDesigner& da = a.auto_designer;
  // The earlier counter decides which kind of tick it was: at the last value of the period the
  // tick was an auto step, and at any other an ordinary frame.
  if (da.state == AutoDesigner::kRunning && da.frame_counter == AutoDesigner::kPeriod - 1)
    check_auto_step(r, a, b);
  else
    check_frame(r, a, b);
}

}  // namespace

std::string element_name(int cat) { return name(cat); }

// Both snapshots are allocated once here and swap roles after each check.
InvariantChecker::InvariantChecker()
    : last_(std::make_unique<Snapshot>()), now_(std::make_unique<Snapshot>()) {}
// Defined here because the destructor of the owning pointers needs the complete Snapshot type.
InvariantChecker::~InvariantChecker() = default;

std::vector<std::string> InvariantChecker::check(const Engine& engine, EngineEvent event) {
  Snapshot& now = *now_;
  now.ticks = engine.ticks();
  now.screen = engine.screen_shown();
  // A waiting key would be handled before the tick and change state in ways the step rules do not
  // cover, so such a snapshot cannot begin a comparison.
  now.at_tick = event == EngineEvent::TickDue && engine.keys().empty();
  now.pattern = engine.pattern();
  now.elements = engine.elements();
  now.auto_designer = engine.auto_designer();
  // Runs after the pattern and element copies, since the fields are built from those copies and
  // not from the engine.
  for (int cat = 0; cat < kElementCount; ++cat)
    fields_of(now.elements, now.pattern, cat, now.fields[cat]);

  Report r(now.ticks);
  if (now.screen != EngineScreen::Ended) {
    check_records(r, now.pattern);
    check_pattern_wide(r, now.pattern);
    check_families(r, now);
    check_auto_designer(r, now);
    const ShellFlags& f = engine.flags();
    if (f.title > 1 || f.options > 1 || f.restart > 1)
      r.fail("shell flags %d/%d/%d", f.title, f.options, f.restart);
    // The style is applied at the head of the frame loop, so the two values have to agree only
    // while the pattern screen is up.
    if (now.screen == EngineScreen::Pattern &&
        engine.applied_line_style() != now.pattern.line_style_selector)
      r.fail("applied line style %d in the frame loop, selector %d",
             engine.applied_line_style(), now.pattern.line_style_selector);
  }
  // Two snapshots are compared only if the earlier was a tick with no key waiting and the tick
  // count grew by exactly one; otherwise more than a single step lies between them.
  if (have_last_ && last_->at_tick && event == EngineEvent::TickDue &&
      now.ticks == last_->ticks + 1) {
    check_step(r, *last_, now);
    ++steps_checked_;
  }
  // The swap keeps the state just checked as the next comparison's starting point, and the older
  // one is overwritten by the following call.
  std::swap(last_, now_);
  have_last_ = true;
  return r.take();
}

}  // namespace ml::test
