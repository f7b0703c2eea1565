/*
 * Sorts the arguments into a screensaver mode, an ordinary command line or an error. The first
 * argument is reduced to a lower-case letter and a list of values, so that attached and separate
 * handles go through the same checks. Returning true with the mode still None leaves the arguments
 * to the caller's other parser. An unknown letter is passed on that way after a dash but is an
 * error after a slash.
 */
#include "win32/plain/scr_args.hpp"

#include <cctype>
#include <optional>

namespace ml {

namespace {
// A window handle as Windows writes it on a command line: decimal.
std::optional<uintptr_t> parse_handle(const std::string& text) {
  // Twenty digits are enough for the largest 64-bit value, 18446744073709551615.
  if (text.empty() || text.size() > 20) return std::nullopt;
  uintptr_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uintptr_t digit = static_cast<uintptr_t>(c - '0');
    // Tested before multiplying, because unsigned arithmetic wraps silently. With 32 bits and
    // 429496729 read so far, a 5 still fits and a 6 is refused.
    if (value > (UINTPTR_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (value == 0) return std::nullopt;
  return value;
}

bool is_switch(const std::string& a) {
  // A double dash is excluded, so long options such as --headless reach the ordinary parser.
  return a.size() >= 2 && (a[0] == '/' || (a[0] == '-' && a[1] != '-'));
}
}  // namespace

bool parse_scr_args(const std::vector<std::string>& args, bool named_scr, ScrCommand& command,
                    std::string& error) {
  command = {};
  if (args.empty()) {
    if (named_scr) command.mode = ScrMode::Settings;
    return true;
  }
  const std::string& first = args[0];
  if (!is_switch(first)) return true;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(first[1])));
  // "/p:1234" and "/p 1234" alike.
  std::string attached;
  if (first.size() > 2) {
    if (first[2] != ':' && first[2] != '=') {
      if (first[0] == '-') return true;  // -h and the like are the command line's
      error = first + ": not a screensaver argument (/s, /p HWND or /c)";
      return false;
    }
    attached = first.substr(3);
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // "/p:" puts an empty string in the list, so it is reported as an empty handle and not as a
  // missing one.
  if (first.size() > 2) rest.insert(rest.begin(), attached);
  const std::string name = std::string("/") + letter;
  switch (letter) {
    case 's':
      if (!rest.empty()) {
        error = name + ": takes no value, got " + rest[0];
        return false;
      }
      command.mode = ScrMode::Saver;
      return true;
    case 'p':
    case 'c': {
      if (rest.size() > 1) {
        error = name + ": one window handle, got " + rest[1] + " too";
        return false;
      }
      if (rest.empty()) {
        if (letter == 'p') {
          error = "/p: needs the preview window's handle (/p HWND)";
          return false;
        }
        command.mode = ScrMode::Settings;
        return true;
      }
      const std::optional<uintptr_t> handle = parse_handle(rest[0]);
      if (!handle) {
        error = name + ": " + (rest[0].empty() ? "empty" : rest[0]) + " is not a window handle";
        return false;
      }
      command.mode = letter == 'p' ? ScrMode::Preview : ScrMode::Settings;
      command.window = *handle;
      return true;
    }
    default:
      if (first[0] == '-') return true;
      error = first + ": not a screensaver argument (/s, /p HWND or /c)";
      return false;
  }
}

}  // namespace ml
