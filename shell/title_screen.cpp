/*
 * Paints the title screen in layers, where later drawing covers earlier: two masked fills, the
 * embossed lines, then the maker line. Both effects come from drawing the same text repeatedly at
 * small offsets. The full draw must come before the sparkle, which sets neither size nor alignment
 * and uses those left in force.
 */
#include "shell/title_screen.hpp"

#include <array>
#include <string_view>

#include "shell/screen_texts.hpp"

namespace ml {

namespace {

struct Offset {
  int16_t dx, dy;
};

// One drawing of all the title lines; the face comes last so that it lies over shadow and
// highlight.
struct EmbossPass {
  Offset offset;
  int16_t colour;
};

// Shadow down-left in black, highlight in white, face in light grey.
constexpr std::array<EmbossPass, 8> kEmbossPasses = {{
    {{-1, 2}, 0}, {{-1, 1}, 0}, {{0, 2}, 0}, {{0, 1}, 0},
    {{0, 0}, 15}, {{1, 1}, 15}, {{1, 0}, 15}, {{0, 1}, 7},
}};

struct TitleLine {
  std::string_view text;
  int16_t top;
};

// The edition line (index 1) is the host's.
constexpr std::array<TitleLine, 7> kTitleLines = {{
    {kTitleLine, 114},    {kEditionLine, 144},  {kNoticeLine, 250},
    {kInstruction1, 310}, {kInstruction2, 350}, {kInstruction3, 390},
    {kInstruction4, 430},
}};

// Passes 1-16 lay a black shadow below the maker line; passes 17-32 fill a
// 4 x 4 block of offsets, each in a random colour of its own.
constexpr std::array<Offset, 32> kMakerPasses = {{
    {-2, 2}, {0, 2}, {-2, 3}, {0, 3}, {-2, 4}, {0, 4}, {-2, 5}, {0, 5},
    {-1, 2}, {1, 2}, {-1, 3}, {1, 3}, {-1, 4}, {1, 4}, {-1, 5}, {1, 5},
    {0, 0},  {2, 0}, {0, 1},  {2, 1}, {0, 2},  {2, 2}, {0, 3},  {2, 3},
    {1, 0},  {3, 0}, {1, 1},  {3, 1}, {1, 2},  {3, 2}, {1, 3},  {3, 3},
}};

// Sums and products of int16_t are ints and need narrowing. Nothing checks the range: 4 * h fits
// only while h is at most 8191.
int16_t i16(int v) { return static_cast<int16_t>(v); }

}  // namespace

void draw_title_screen(Gfx& g, Random& random, const FillMask& saved_fill,
                       std::string_view edition_line) {
  std::array<TitleLine, kTitleLines.size()> lines = kTitleLines;
  lines[1].text = edition_line;
  // The size in force on entry is the unit for the larger sizes below.
  const TextSettings base = g.gfx_get_text_settings();
  const int16_t h = base.height, w = base.width;
  g.gfx_set_char_size(h, w);

  g.gfx_set_fill_mask(kFillPatternA);
  g.gfx_set_color(1);
  g.gfx_rectangle(FillMode::Interior, 0, 0, 639, 479);
  g.gfx_set_fill_mask(kFillPatternB);
  g.gfx_set_color(9);
  g.gfx_rectangle(FillMode::Interior, 0, 0, 639, 479);
  // The caller's mask goes back once both background fills are done.
  g.gfx_set_fill_mask(saved_fill);

  g.gfx_set_text_align(2, 0);
  for (const EmbossPass& pass : kEmbossPasses) {
    g.gfx_set_color(pass.colour);
    for (const TitleLine& line : lines)
      g.gfx_graphic_text(i16(318 + pass.offset.dx), i16(line.top + pass.offset.dy),
                         line.text);
  }

  g.gfx_set_char_size(i16(2 * h), i16(2 * w));
  g.gfx_set_color(0);
  for (std::size_t i = 0; i < kMakerPasses.size(); ++i) {
    // Index 16 is pass 17. below(14) gives 0-13, so colours run from 2 to 15 and may repeat; each
    // call draws 16 of them from the generator.
    if (i >= 16) g.gfx_set_color(i16(2 + random.below(14)));
    g.gfx_graphic_text(i16(317 + kMakerPasses[i].dx), i16(204 + kMakerPasses[i].dy),
                       kMakerLine);
  }
  // Left in force for draw_title_sparkle.
  g.gfx_set_char_size(i16(4 * h), i16(4 * w));
}

void draw_title_sparkle(Gfx& g, Random& random) {
  // Separate statements fix the order of the three draws, so a given seed repeats the same
  // picture. The text lands at x 316-324 and y 22-30, over earlier copies, which are not erased
  // here.
  const int a = random.below(9);
  const int b = random.below(9);
  const int k = random.below(14);
  g.gfx_set_color(i16(2 + k));
  g.gfx_graphic_text(i16(316 + a), i16(22 + b), kSparkleText);
}

}  // namespace ml
