#pragma once
// File names are UTF-8 text everywhere in the program (on Windows the
// process's code page is UTF-8, so the C library and the A functions take
// them as they are). std::filesystem on Windows reads a plain string in the
// C library's locale instead, which garbles every name beyond ASCII: these
// convert as UTF-8 there, and change nothing elsewhere.
#include <filesystem>
#include <string>

namespace ml {

inline std::filesystem::path utf8_path(const std::string& text) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
  return std::filesystem::path(text);
#endif
}

inline std::string utf8_text(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.string();
#endif
}

}  // namespace ml
