#pragma once
// The standard 16-colour VGA palette as its 6-bit DAC values.
#include <array>
#include <cstdint>

namespace ml {

struct DacColour {
  uint8_t r, g, b;  // 0-63 each
};

inline constexpr std::array<DacColour, 16> kVgaPalette = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

// 6-bit DAC value to 8 bits, the way the DAC's output spans 0-255.
constexpr uint8_t dac_to_8bit(uint8_t v) {
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

struct Rgb8 {
  uint8_t r, g, b;
};

constexpr Rgb8 palette_rgb(int index) {
  const DacColour& c = kVgaPalette[index & 15];
  return {dac_to_8bit(c.r), dac_to_8bit(c.g), dac_to_8bit(c.b)};
}

}  // namespace ml
