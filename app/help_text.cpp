#include "app/help_text.hpp"

#include <algorithm>

#include "keyboard/host_keys.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace ml {

namespace {

constexpr std::size_t kDefaultWidth = 80;
constexpr std::size_t kKeyColumn = 26;
// With fewer columns than this left for the words, they go under the
// line's start instead.
constexpr std::size_t kNarrowestColumn = 20;
constexpr std::size_t kNarrowIndent = 4;

// Where the words of an indented line begin: after the gap of two or more
// spaces that follows its name; 0 for a line with no such gap.
std::size_t text_column(std::string_view line) {
  if (!line.starts_with("  ")) return 0;
  const std::size_t name = line.find_first_not_of(' ');
  const std::size_t gap = line.find("  ", name);
  if (gap == std::string_view::npos) return 0;
  const std::size_t text = line.find_first_not_of(' ', gap);
  return text == std::string_view::npos ? 0 : text;
}

void wrap_line(std::string_view line, std::size_t width, std::string& out) {
  if (line.size() <= width) {
    out.append(line);
    out += '\n';
    return;
  }
  const std::size_t column = text_column(line);
  const bool narrow = column > 0 && column + kNarrowestColumn > width;
  const std::size_t indent = narrow ? kNarrowIndent : column;
  // Too narrow for the column: the name stands as the line's first word.
  const std::size_t name_end = narrow ? line.find_last_not_of(' ', column - 1) + 1 : column;
  std::string current(line.substr(0, name_end));
  bool has_word = narrow;
  std::string_view rest = line.substr(name_end);
  while (!rest.empty()) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const std::string_view word = rest.substr(0, rest.find(' '));
    rest.remove_prefix(word.size());
    if (has_word && current.size() + 1 + word.size() > width) {
      out += current + '\n';
      current.assign(indent, ' ');
      has_word = false;
    }
    if (has_word) current += ' ';
    current += word;
    has_word = true;
  }
  out += current + '\n';
}

}  // namespace

std::string window_keys_help() {
  std::string text = "Keys the window keeps for itself:\n";
  for (const HostKeyHelp& k : kHostKeyHelp) {
    std::string line = std::string("  ") + k.keys;
    line.resize(std::max(kKeyColumn, line.size() + 2), ' ');
    text += line + k.what + '\n';
  }
  return text;
}

std::string wrap_help(std::string_view text, std::size_t width) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    wrap_line(text.substr(0, end), width, out);
    if (end == std::string_view::npos) {
      out.pop_back();  // the text's own last line had no newline
      break;
    }
    text.remove_prefix(end + 1);
  }
  return out;
}

std::size_t help_width() {
#ifdef _WIN32
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (::GetConsoleScreenBufferInfo(::GetStdHandle(STD_OUTPUT_HANDLE), &info))
    return static_cast<std::size_t>(std::max<int>(1, info.srWindow.Right - info.srWindow.Left + 1));
#else
  winsize size{};
  if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return size.ws_col;
#endif
  return kDefaultWidth;
}

}  // namespace ml
