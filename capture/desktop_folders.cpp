#include "capture/desktop_folders.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace ml {

namespace {

// The value of a double-quoted shell word: a backslash takes the next
// character as it is.
std::string unquoted(std::string_view word) {
  std::string value;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '\\' && i + 1 < word.size()) ++i;
    value += word[i];
  }
  return value;
}

// At most `limit` bytes of the file at `path`; empty when it cannot be read
// or is longer.
std::string read_small_file(const std::string& path, std::size_t limit) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       std::fclose);
  if (!file) return "";
  std::string text(limit + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  return text.size() > limit ? "" : text;
}

}  // namespace

std::string user_dirs_entry(std::string_view text, std::string_view key,
                            const std::string& home) {
  std::string found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.substr(0, key.size()) != key || line.substr(key.size(), 2) != "=\"") continue;
    line.remove_prefix(key.size() + 2);
    const std::size_t close = line.rfind('"');
    if (close == std::string_view::npos) continue;
    std::string value = unquoted(line.substr(0, close));
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    } else if (value.empty() || value.front() != '/') {
      continue;
    }
    found = value;  // the last assignment holds, as in the shell
  }
  return found;
}

std::string desktop_folder(const char* kind, const Environment& env) {
  const std::string key = std::string("XDG_") + kind + "_DIR";
  const char* home_env = env("HOME");
  const std::string home = home_env ? home_env : "";
  std::string folder;
  if (const char* given = env(key.c_str()); given && given[0] == '/') {
    folder = given;
  } else {
    const char* config = env("XDG_CONFIG_HOME");
    const std::string dirs = config && config[0] == '/' ? std::string(config) + "/user-dirs.dirs"
                             : home.empty()             ? ""
                                                        : home + "/.config/user-dirs.dirs";
    if (!dirs.empty())
      folder = user_dirs_entry(read_small_file(dirs, kMaxUserDirsBytes), key, home);
  }
  // A folder set to the home folder itself is one the desktop does without.
  namespace fs = std::filesystem;
  const auto same = [](const fs::path& a, const fs::path& b) {
    return (a / "").lexically_normal() == (b / "").lexically_normal();
  };
  std::error_code ec;
  if (folder.empty() || same(folder, home) || !fs::is_directory(folder, ec)) return "";
  return (fs::path(folder) / "moirelight").string();
}

}  // namespace ml
