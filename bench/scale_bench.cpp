// Whole pictures made from one frame, as a full repaint makes them: whole
// multiples against the sharp fill at the sizes of common screens, into
// 4-byte pixels in memory of our own (a window's would be the display's).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "present/scale_frame.hpp"

namespace ml::bench {
namespace {

void scale_picture(benchmark::State& state, Scaling scaling) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  auto frame = std::make_unique<Frame>();
  for (std::size_t i = 0; i < frame->pixels.size(); ++i)
    frame->pixels[i] = static_cast<uint8_t>(i * 7 / 5 % 16);
  WindowPalette pal{};
  for (uint32_t i = 0; i < 16; ++i) pal[i] = 0xFF000000u | i * 0x00111111u;
  const PictureScaling how{scaling, {0xFF0000, 0xFF00, 0xFF}};
  std::vector<uint32_t> out(static_cast<std::size_t>(w) * h);
  for (auto _ : state) {
    scale_frame(*frame, w, h, pal, 4, reinterpret_cast<uint8_t*>(out.data()),
                static_cast<std::size_t>(w) * 4, how);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

void BM_scale_integer(benchmark::State& state) { scale_picture(state, Scaling::Integer); }
void BM_scale_sharp(benchmark::State& state) { scale_picture(state, Scaling::Sharp); }

}  // namespace

BENCHMARK(BM_scale_integer)->Args({1280, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scale_sharp)
    ->Args({1280, 960})
    ->Args({1024, 768})
    ->Args({1440, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace ml::bench
