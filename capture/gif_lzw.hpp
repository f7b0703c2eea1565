#pragma once
// GIF's LZW compression of one image, with two freedoms a plain encoder
// does not take:
// - A pixel the frame leaves unchanged may be written either as the
//   transparent index or as its own colour; the decoded picture is the
//   same. The encoder takes the transparent index wherever that continues
//   the string it is matching, else its own colour if that does, so that
//   long transparent runs stay long and the old picture beside a change
//   joins strings it already has.
// - When the string table is full it may start afresh (a clear code), be
//   kept as it is, without new strings, to the end of the image, or be
//   kept until its codes grow dearer than they were (the deferred clear).
// Which choices give the smallest image depends on the image, so the
// caller tries several; a try gives up once it cannot win. Runs are
// walked eight pixels at a time, which keeps a try of a mostly unchanged
// frame cheap.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ml {

// Marks a pixel that may be written as the transparent index or as its
// own colour, the low bits.
inline constexpr uint8_t kEitherBit = 0x80;
// The widest codes GIF allows, and so the largest string table.
inline constexpr int kMaxCodeBits = 12;
inline constexpr int kMaxLzwCodeSize = 5;  // indices below 32

// What to do when the string table is full: clear it at once (the first
// LzwSettings::clears times, then keep it), keep it to the end, or keep it
// while each window of LzwSettings::window pixels costs no more a pixel
// than the table's life so far, building included.
enum class FullTable { Clear, Keep, ClearWhenWorse };

struct LzwSettings {
  int min_code_size = 2;  // pixel values are below 1 << min_code_size (2 to kMaxLzwCodeSize)
  int transparent = -1;   // the transparent index, or -1 for none
  // A pixel with kEitherBit may also be written as its own colour where
  // the transparent index does not continue the string (it always is
  // without a transparent index).
  bool own_colours = true;
  FullTable full = FullTable::Clear;
  // Where both continue the string, takes the one whose string reaches
  // further rather than the transparent index.
  bool look_ahead = false;
  std::size_t window = 0;  // pixels, for FullTable::ClearWhenWorse
  int clears = INT_MAX;    // for FullTable::Clear
};

struct LzwOutcome {
  bool filled = false;  // the string table filled up, so FullTable mattered
  int clears = 0;       // clear codes written after the first
  bool fits = true;     // within the limit; if not, nothing was kept
};

// When to give up: once the codes take more than `bytes`, or, if `paced`,
// once the codes so far take more than their share of `bytes` (a rival
// that is not going to win).
struct LzwLimit {
  std::size_t bytes = SIZE_MAX;
  bool paced = false;
};

class LzwEncoder {
 public:
  LzwEncoder();

  // Compresses `count` pixels into `out` (replaced): the code stream only,
  // not yet cut into sub-blocks.
  LzwOutcome encode(const uint8_t* pixels, std::size_t count, const LzwSettings& settings,
                    LzwLimit limit, std::vector<uint8_t>& out);

 private:
  template <bool kLookAhead>
  LzwOutcome encode_with(const uint8_t* pixels, std::size_t count, const LzwSettings& settings,
                         LzwLimit limit, std::vector<uint8_t>& out);

  // child_[code << min_code_size | pixel]: the code of that string one
  // pixel longer, 0 for none (no string extends to code 0).
  std::vector<uint16_t> child_;
  // Runs, walked eight pixels at a time: each string's last index, the
  // string eight more of it longer (0 for none), and the string one of it
  // shorter (kNone for none).
  std::vector<uint16_t> run_jump_;
  std::vector<uint16_t> run_parent_;
  std::vector<uint8_t> last_;
};

}  // namespace ml
