#pragma once
// One row of a text screen: exactly 78 characters, written at column 2 so
// that it fills columns 2-79 and the background forms a band.
#include <array>
#include <string_view>

namespace ml {

inline constexpr int kRowLength = 78;
inline constexpr int kRowColumn = 2;

struct TextRow {
  std::array<char, kRowLength> chars{};
  constexpr std::string_view view() const { return {chars.data(), chars.size()}; }
};

// `text` starting at screen column `column` (2-79); the rest is spaces.
// Text that would not fit is a build error.
consteval TextRow row_at(int column, std::string_view text) {
  TextRow r;
  r.chars.fill(' ');
  const int start = column - kRowColumn;
  if (start < 0 || start + static_cast<int>(text.size()) > kRowLength)
    throw "text row longer than 78 characters";
  for (std::size_t i = 0; i < text.size(); ++i) r.chars[start + i] = text[i];
  return r;
}

// `text` centred in the row (an odd spare space goes to the right).
consteval TextRow row_centred(std::string_view text) {
  const int spare = kRowLength - static_cast<int>(text.size());
  if (spare < 0) throw "text row longer than 78 characters";
  return row_at(kRowColumn + spare / 2, text);
}

inline constexpr TextRow kBlankRow = row_at(2, "");

}  // namespace ml
