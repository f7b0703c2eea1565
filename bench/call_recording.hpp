#pragma once
// The line, pixel and ellipse calls of an engine workload, recorded once
// from its call trace and turned into raster calls in screen coordinates,
// with the pixels our raster stores for each. The same calls can then be
// replayed through any renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/screen.hpp"

namespace ml::bench {

struct RasterCall {
  enum class Kind : uint8_t { Line, Pixel, Ellipse };
  Kind kind;
  bool filled;      // ellipses
  uint8_t colour;   // 0-15
  uint8_t fill;     // index into Recording::fills
  uint16_t style;   // lines and outlines
  int x0, y0, x1, y1;
};

// A pixel store: the screen offset in the low bits, the colour above.
inline constexpr int kStoreColourShift = 20;
inline constexpr uint32_t kStoreOffsetMask = (1u << kStoreColourShift) - 1;

struct Recording {
  std::vector<RasterCall> calls;
  std::vector<FillMask> fills;
  // Stores of call i are stores[first_store[i] .. first_store[i + 1]).
  std::vector<uint32_t> first_store;
  std::vector<uint32_t> stores;
  std::unique_ptr<Screen> before;  // the screen when the workload began
  std::unique_ptr<Screen> after;   // and when it ended
  std::size_t lines = 0, pixels = 0, ellipses = 0;
};

// Runs `ticks` ticks of the engine from `script`, the workload beginning at
// `first_tick`, and records its calls. False with `error` when it draws
// anything else, or when replaying the calls does not give its screen.
bool record_workload(std::string_view script, uint32_t first_tick, uint32_t ticks,
                     Recording& out, std::string& error);

// Draws one recorded call through our raster.
void draw_call(Screen& s, const RasterCall& c, const std::vector<FillMask>& fills);

}  // namespace ml::bench
