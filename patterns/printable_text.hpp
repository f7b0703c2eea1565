#pragma once
// Text from the command line or a file as a message can show it: control
// and high bytes as \xHH.
#include <string>
#include <string_view>

namespace ml {

inline std::string printable_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u <= 126) {
      out += c;
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      out += {'\\', 'x', kHex[u >> 4], kHex[u & 15]};
    }
  }
  return out;
}

}  // namespace ml
