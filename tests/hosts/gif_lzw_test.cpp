// The LZW encoder read back with giflib: every pixel it must keep comes
// back exactly, and each pixel free to be either comes back as the
// transparent index or its own colour, whether the string table is
// cleared or kept once full, at every code size.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "capture/gif_lzw.hpp"
#include "capture/gif/gif_encoder.hpp"
#include "capture/gif/gif_writer.hpp"
#include "gif_test_support.hpp"

namespace ml {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// One image of kWidth x kHeight through the writer, and giflib's reading of it.
std::vector<uint8_t> round_trip(const std::vector<uint8_t>& pixels, const LzwSettings& settings,
                                const std::string& what) {
  LzwEncoder lzw;
  GifImageCodes image;
  image.rect = {0, 0, kWidth, kHeight};
  image.transparent = settings.transparent;
  if (settings.min_code_size == kMaxLzwCodeSize) {
    image.table_size = kWideColours;
    for (int i = 0; i < kWideColours; ++i) image.table[i] = static_cast<uint8_t>(i);
  }
  image.min_code_size = settings.min_code_size;
  const LzwOutcome outcome = lzw.encode(pixels.data(), pixels.size(), settings, {}, image.codes);
  EXPECT_TRUE(outcome.fits) << what;
  test::MemoryFile file;
  GifWriter writer;
  EXPECT_EQ(writer.open(std::make_unique<test::MemorySink>(file), kWidth, kHeight,
                        recording_palette()),
            0);
  EXPECT_EQ(writer.add_image(image, 10), 0);
  test::DecodedGif gif;
  std::string error;
  EXPECT_TRUE(test::decode_gif(file.bytes, gif, error)) << what << ": " << error;
  if (gif.images.size() != 1) return {};
  return gif.images[0].pixels;
}

struct Picture {
  const char* name;
  std::vector<uint8_t> pixels;  // indices below 1 << min_code_size, some with kEitherBit
};

// Noise fills the string table several times over; long runs, of one
// colour and of pixels free to be either, are walked eight at a time;
// pixels free to be either may have a colour outside the table.
std::vector<Picture> pictures(int min_code_size, int transparent) {
  const int colours = 1 << min_code_size;
  std::mt19937 random(static_cast<unsigned>(min_code_size * 31 + transparent));
  const auto colour = [&] {
    int c;
    do c = static_cast<int>(random() % static_cast<unsigned>(colours));
    while (c == transparent);
    return static_cast<uint8_t>(c);
  };
  std::vector<Picture> out;
  Picture noise{"noise", {}};
  for (int i = 0; i < kWidth * kHeight; ++i)
    noise.pixels.push_back(random() % 3 ? colour() : static_cast<uint8_t>(kEitherBit | colour()));
  out.push_back(noise);
  Picture runs{"runs", {}};
  while (runs.pixels.size() < std::size_t{kWidth} * kHeight) {
    const uint8_t c = colour();
    const bool either = random() % 2;
    const std::size_t length = 1 + random() % 700;
    for (std::size_t k = 0; k < length && runs.pixels.size() < std::size_t{kWidth} * kHeight; ++k)
      runs.pixels.push_back(either && random() % 50 ? static_cast<uint8_t>(kEitherBit | c) : c);
  }
  out.push_back(runs);
  Picture sparse{"sparse changes", {}};
  for (int i = 0; i < kWidth * kHeight; ++i)
    sparse.pixels.push_back(random() % 97 ? static_cast<uint8_t>(kEitherBit | (i / 13) % colours)
                                          : colour());
  out.push_back(sparse);
  // Unchanged pixels of a colour the image's table leaves out (an index
  // past it), which only the transparent index can stand for.
  if (transparent >= 0) {
    Picture missing{"colours not in the table", {}};
    for (int i = 0; i < kWidth * kHeight; ++i)
      missing.pixels.push_back(random() % 5 == 0   ? colour()
                               : random() % 4 == 0 ? static_cast<uint8_t>(kEitherBit | 0x7F)
                                                   : static_cast<uint8_t>(kEitherBit | colour()));
    out.push_back(missing);
  }
  return out;
}

TEST(LzwEncoder, EveryPixelComesBackAsAllowed) {
  for (int min_code_size = 2; min_code_size <= kMaxLzwCodeSize; ++min_code_size)
    for (const int transparent : {-1, (1 << min_code_size) - 1})
      for (const bool own_colours : {true, false})
        for (const FullTable full :
             {FullTable::Clear, FullTable::Keep, FullTable::ClearWhenWorse})
          for (const Picture& picture : pictures(min_code_size, transparent)) {
            LzwSettings settings{min_code_size, transparent, own_colours, full,
                                 own_colours && full == FullTable::Keep};
            settings.window = 256;
            const std::string what =
                std::string(picture.name) + ", code size " + std::to_string(min_code_size) +
                ", transparent " + std::to_string(transparent) +
                (own_colours ? ", own colours" : "") + (settings.look_ahead ? ", ahead" : "") +
                (full == FullTable::Clear  ? ", clearing"
                 : full == FullTable::Keep ? ", keeping"
                                           : ", clearing when worse");
            const std::vector<uint8_t> got = round_trip(picture.pixels, settings, what);
            ASSERT_EQ(got.size(), picture.pixels.size()) << what;
            for (std::size_t i = 0; i < got.size(); ++i) {
              const uint8_t p = picture.pixels[i];
              const uint8_t own = p & static_cast<uint8_t>(~kEitherBit);
              const bool ok = !(p & kEitherBit) || transparent < 0 ? got[i] == own
                              : own_colours ? got[i] == transparent || got[i] == own
                                            : got[i] == transparent;
              ASSERT_TRUE(ok) << what << ": pixel " << i << " is " << int{got[i]} << " for "
                              << int{p};
            }
          }
}

TEST(LzwEncoder, KeepingOrClearingAFullTableMattersOnlyOnceItFills) {
  std::mt19937 random(7);
  std::vector<uint8_t> noise(std::size_t{kWidth} * kHeight);
  for (uint8_t& p : noise) p = static_cast<uint8_t>(random() % 16);
  LzwEncoder lzw;
  std::vector<uint8_t> clear, keep, once;
  LzwSettings settings{4, -1, true, FullTable::Clear};
  const LzwOutcome cleared = lzw.encode(noise.data(), noise.size(), settings, {}, clear);
  EXPECT_TRUE(cleared.filled);
  EXPECT_GT(cleared.clears, 1);
  // Cleared the first time it fills, then kept.
  settings.clears = 1;
  EXPECT_EQ(lzw.encode(noise.data(), noise.size(), settings, {}, once).clears, 1);
  EXPECT_EQ(round_trip(noise, settings, "noise, cleared once"), noise);
  settings.full = FullTable::Keep;
  const LzwOutcome kept = lzw.encode(noise.data(), noise.size(), settings, {}, keep);
  EXPECT_TRUE(kept.filled);
  EXPECT_EQ(kept.clears, 0);
  EXPECT_NE(clear, keep);
  EXPECT_NE(once, clear);
  EXPECT_NE(once, keep);
  // A few hundred pixels never fill it: both ways give the same codes.
  EXPECT_FALSE(lzw.encode(noise.data(), 500, settings, {}, keep).filled);
  settings.full = FullTable::Clear;
  EXPECT_FALSE(lzw.encode(noise.data(), 500, settings, {}, clear).filled);
  EXPECT_EQ(clear, keep);
}

// Noise of four colours, then of the other twelve: a table kept from the
// first half knows none of the second's strings, and watching its codes
// clears it there.
TEST(LzwEncoder, AWatchedFullTableIsClearedOnceItsCodesGrowDearer) {
  std::mt19937 random(5);
  std::vector<uint8_t> noise(std::size_t{kWidth} * kHeight);
  for (std::size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<uint8_t>(i < noise.size() / 2 ? random() % 4 : 4 + random() % 12);
  LzwEncoder lzw;
  std::vector<uint8_t> keep, watched;
  LzwSettings settings{4, -1, true, FullTable::Keep};
  ASSERT_TRUE(lzw.encode(noise.data(), noise.size(), settings, {}, keep).filled);
  settings.full = FullTable::ClearWhenWorse;
  settings.window = 1024;
  ASSERT_TRUE(lzw.encode(noise.data(), noise.size(), settings, {}, watched).filled);
  EXPECT_LT(watched.size(), keep.size() * 9 / 10);
  const std::vector<uint8_t> got =
      round_trip(noise, settings, "noise of four colours, then of twelve");
  EXPECT_EQ(got, noise);
}

TEST(LzwEncoder, GivesUpPastItsLimit) {
  std::mt19937 random(3);
  std::vector<uint8_t> noise(std::size_t{kWidth} * kHeight);
  for (uint8_t& p : noise) p = static_cast<uint8_t>(random() % 16);
  LzwEncoder lzw;
  const LzwSettings settings{4, -1};
  std::vector<uint8_t> whole, again;
  ASSERT_TRUE(lzw.encode(noise.data(), noise.size(), settings, {}, whole).fits);
  EXPECT_TRUE(lzw.encode(noise.data(), noise.size(), settings, {whole.size()}, again).fits);
  EXPECT_EQ(again, whole);
  EXPECT_FALSE(lzw.encode(noise.data(), noise.size(), settings, {whole.size() - 1}, again).fits);
  EXPECT_TRUE(again.empty());
  // Paced: behind a rival of half the size from the start, it stops early.
  EXPECT_FALSE(
      lzw.encode(noise.data(), noise.size(), settings, {whole.size() / 2, true}, again).fits);
  // A give-up leaves no strings behind: the next image comes out the same.
  ASSERT_TRUE(lzw.encode(noise.data(), noise.size(), settings, {}, again).fits);
  EXPECT_EQ(again, whole);
}

}  // namespace
}  // namespace ml
