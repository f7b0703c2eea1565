#include "capture/gif_lzw.hpp"

#include <algorithm>
#include <cstring>

namespace ml {

namespace {

constexpr uint32_t kTableSize = 1u << kMaxCodeBits;
constexpr uint16_t kNone = 0xFFFF;
constexpr int kRunStep = 8;
constexpr std::size_t kPaceSlack = 64;
constexpr uint64_t kEachByte = 0x0101010101010101ull;
constexpr uint64_t kAllEither = kEachByte * kEitherBit;

// Codes packed from the low bit up, as GIF has them.
class CodeWriter {
 public:
  explicit CodeWriter(uint8_t* out) : out_(out), start_(out) {}
  void put(uint32_t code, int bits) {
    acc_ |= static_cast<uint64_t>(code) << held_;
    held_ += bits;
    if (held_ >= 32) {
      const auto word = static_cast<uint32_t>(acc_);
      std::memcpy(out_, &word, 4);  // GIF and this machine are both little-endian
      out_ += 4;
      acc_ >>= 32;
      held_ -= 32;
    }
  }
  std::size_t size() const { return static_cast<std::size_t>(out_ - start_); }
  uint64_t bits() const { return uint64_t{size()} * 8 + static_cast<uint64_t>(held_); }
  std::size_t finish() {
    for (; held_ > 0; held_ -= 8, acc_ >>= 8) *out_++ = static_cast<uint8_t>(acc_);
    held_ = 0;
    return static_cast<std::size_t>(out_ - start_);
  }

 private:
  uint8_t* out_;
  uint8_t* start_;
  uint64_t acc_ = 0;
  int held_ = 0;
};

}  // namespace

LzwEncoder::LzwEncoder()
    : child_(std::size_t{kTableSize} << kMaxLzwCodeSize, 0),
      run_jump_(kTableSize, 0),
      run_parent_(kTableSize, kNone),
      last_(kTableSize, 0) {}

LzwOutcome LzwEncoder::encode(const uint8_t* pixels, std::size_t count,
                              const LzwSettings& settings, LzwLimit limit,
                              std::vector<uint8_t>& out) {
  // The look ahead in a loop of its own: the plain loop stays as fast.
  return settings.look_ahead ? encode_with<true>(pixels, count, settings, limit, out)
                             : encode_with<false>(pixels, count, settings, limit, out);
}

template <bool kLookAhead>
LzwOutcome LzwEncoder::encode_with(const uint8_t* pixels, std::size_t count,
                                   const LzwSettings& settings, LzwLimit limit,
                                   std::vector<uint8_t>& out) {
  const int min_code_size = settings.min_code_size;
  const int transparent = settings.transparent;
  const uint32_t clear = 1u << min_code_size;
  const uint32_t end = clear + 1;
  // At most one code of 12 bits a pixel, and the clear and end codes.
  out.resize(count * 2 + 16);
  CodeWriter codes(out.data());
  uint16_t* const child = child_.data();
  uint16_t* const jump = run_jump_.data();
  uint16_t* const parent = run_parent_.data();
  const bool has_transparent = transparent >= 0;
  const bool own_colours = settings.own_colours;
  const auto t = static_cast<uint8_t>(has_transparent ? transparent : 0);
  const int shift = min_code_size;  // rows of one entry per index

  uint32_t next = clear + 2;
  int bits = min_code_size + 1;
  LzwOutcome outcome;
  const auto put = [&](uint32_t code) {
    // The decoder widens its codes once its table, a code behind ours,
    // reaches the next power of two.
    if (next - 1 >= (1u << bits) && bits < kMaxCodeBits) ++bits;
    codes.put(code, bits);
  };
  // Leaves the tables as they were before the image: no strings.
  const auto forget = [&] {
    std::fill_n(child, std::size_t{next} << shift, uint16_t{0});
    std::fill_n(jump, next, uint16_t{0});
    std::fill_n(parent, next, kNone);
  };
  uint8_t* const last = last_.data();
  for (uint32_t c = 0; c < clear; ++c) last[c] = static_cast<uint8_t>(c);
  const auto add = [&](uint32_t prefix, uint8_t pixel) {
    child[prefix << shift | pixel] = static_cast<uint16_t>(next);
    last[next] = pixel;
    if (last[prefix] == pixel) {
      parent[next] = static_cast<uint16_t>(prefix);
      uint32_t up = prefix;
      for (int k = 1; k < kRunStep && up != kNone; ++k) up = parent[up];
      if (up != kNone) jump[up] = static_cast<uint16_t>(next);
    }
    ++next;
  };

  put(clear);
  // Where the table's life began, and the window being watched, each as a
  // pixel and the bits written before it.
  struct Mark {
    std::size_t pixel;
    uint64_t bits;
  };
  Mark life{0, 0};
  Mark window{0, 0};
  // A full table is worse once a window of its codes costs more a pixel
  // than its whole life has, building included.
  const auto worse = [&](std::size_t i) {
    if (i - window.pixel < settings.window) return false;
    const uint64_t now = codes.bits();
    const bool dearer =
        (now - window.bits) * (i - life.pixel) > (now - life.bits) * (i - window.pixel);
    window = {i, now};
    return dearer;
  };
  if (count > 0) {
    const auto first_of = [&](uint8_t p) -> uint8_t {
      if (!(p & kEitherBit)) return p;
      return has_transparent ? t : p & static_cast<uint8_t>(~kEitherBit);
    };
    // How far the string `from` reaches from pixel i on, as the loop below
    // would take it.
    const auto reach = [&](uint32_t from, std::size_t i) {
      for (; i < count; ++i) {
        if (jump[from] && i + kRunStep <= count) {
          const uint8_t s = last[from];
          uint64_t word;
          std::memcpy(&word, pixels + i, kRunStep);
          if (s == t ? (word & kAllEither) == kAllEither : word == kEachByte * s) {
            from = jump[from];
            i += kRunStep - 1;
            continue;
          }
        }
        const uint8_t p = pixels[i];
        uint16_t longer;
        if (!(p & kEitherBit)) {
          longer = child[from << shift | p];
        } else {
          longer = child[from << shift | t];
          const uint8_t own = p & static_cast<uint8_t>(~kEitherBit);
          if (!longer && own < clear) longer = child[from << shift | own];
        }
        if (!longer) break;
        from = longer;
      }
      return i;
    };
    uint32_t cur = first_of(pixels[0]);
    for (std::size_t i = 1; i < count; ++i) {
      // A run of the string's last index, as far as the table knows it.
      if (jump[cur] && i + kRunStep <= count) {
        const uint8_t s = last[cur];
        uint64_t word;
        std::memcpy(&word, pixels + i, kRunStep);
        const uint64_t same = kEachByte * s;
        const bool run = !has_transparent ? (word & ~kAllEither) == same
                         : s == t         ? (word & kAllEither) == kAllEither
                                          : word == same;
        if (run) {
          cur = jump[cur];
          i += kRunStep - 1;
          continue;
        }
      }
      const uint8_t p = pixels[i];
      uint8_t x;
      uint16_t longer;
      if (!(p & kEitherBit) || !has_transparent) {
        x = p & static_cast<uint8_t>(~kEitherBit);
        longer = child[cur << shift | x];
      } else {
        x = t;
        longer = child[cur << shift | t];
        const uint8_t own = p & static_cast<uint8_t>(~kEitherBit);
        if (own_colours && own < clear) {
          const uint16_t as_own = child[cur << shift | own];
          // Both continue: the one that reaches further.
          if (!longer || (kLookAhead && as_own &&
                          reach(as_own, i + 1) > reach(longer, i + 1)))
            longer = as_own ? as_own : longer;
        }
      }
      if (longer) {
        cur = longer;
        continue;
      }
      put(cur);
      if (codes.size() > limit.bytes ||
          (limit.paced && codes.size() > kPaceSlack + (limit.bytes / count) * i +
                                             (limit.bytes % count) * i / count)) {
        outcome.fits = false;
        break;
      }
      if (next < kTableSize) {
        add(cur, x);
        outcome.filled |= next == kTableSize;
      } else if ((settings.full == FullTable::Clear && outcome.clears < settings.clears) ||
                 (settings.full == FullTable::ClearWhenWorse && worse(i))) {
        ++outcome.clears;
        put(clear);
        forget();
        next = clear + 2;
        bits = min_code_size + 1;
        life = window = {i, codes.bits()};
      }
      cur = x;
    }
    put(cur);
    // The decoder adds a string on reading that last code, as if we had.
    if (next < kTableSize) ++next;
  }
  put(end);
  out.resize(codes.finish());
  forget();
  if (out.size() > limit.bytes) outcome.fits = false;
  if (!outcome.fits) out.clear();
  return outcome;
}

}  // namespace ml
