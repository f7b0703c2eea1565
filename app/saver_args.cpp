/*
 * Turns what a screensaver daemon passes, in arguments and environment, into the options' saver
 * mode. with_long_saver_options only respells arguments, while resolve_saver_mode works on flags
 * already parsed and uses parse_window_id for ids from either source. Conflicts between flags are
 * refused before the options are changed.
 */
#include "app/saver_args.hpp"

namespace ml {

std::vector<std::string> with_long_saver_options(int argc, const char* const* argv) {
  std::vector<std::string> args(argv, argv + argc);
  // Starts at 1 because argv[0] is the program's name.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-root" || a == "-window-id" || a.starts_with("-window-id=")) args[i] = "-" + a;
  }
  return args;
}

std::optional<uint32_t> parse_window_id(std::string_view text) {
  unsigned base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // `value` is at most UINT32_MAX before this step, so 64 bits hold the result; checking after
    // each digit keeps that true however long the text. "0x1F" gives 1, then 1 * 16 + 15 = 31.
    value = value * base + digit;
    if (value > UINT32_MAX) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<uint32_t>(value);
}

bool resolve_saver_mode(const SaverFlags& flags, const char* daemon_window, Options& o,
                        std::string& message) {
  const bool from_daemon = daemon_window && *daemon_window;
  // A daemon's settings preview adds --window-id to the programs line's
  // --root: the window it names wins, as it does for every hack.
  const bool root = flags.root && !flags.window_id;
  // --root with --window-id counts as 1, since `root` is already false then; adding --screensaver
  // makes 2 and is refused.
  const int modes = int{root} + int{flags.window_id.has_value()} + int{flags.standalone};
  if (modes > 1) {
    message = "--root, --window-id and --screensaver: choose one";
    return false;
  }
  if (modes == 1) {
    // Applies only to a mode asked for by flag; with the daemon's variable alone, --headless
    // leaves the saver off instead of failing.
    const char* other = o.headless               ? "--headless"
                        : !o.keys.empty()        ? "--keys"
                        : !o.record_path.empty() ? "--record"
                                                 : nullptr;
    if (other) {
      message = std::string(other) + ": cannot be combined with a screensaver mode";
      return false;
    }
  }
  if (flags.standalone) {
    o.saver = SaverMode::Standalone;
  } else if (flags.window_id) {
    const auto id = parse_window_id(*flags.window_id);
    if (!id) {
      message = "--window-id: not a window id: " + *flags.window_id;
      return false;
    }
    o.saver = SaverMode::Embedded;
    // With --root and no daemon window, saver_window is left as it was, by default 0, the root.
    o.saver_window = *id;
  } else if (root || (from_daemon && !o.headless)) {
    // A daemon that names its window means that one when it says "root":
    // it is the virtual root that hacks draw on.
    o.saver = SaverMode::Embedded;
    if (from_daemon) {
      const auto id = parse_window_id(daemon_window);
      if (!id) {
        message = std::string("XSCREENSAVER_WINDOW: not a window id: ") + daemon_window;
        return false;
      }
      o.saver_window = *id;
    }
    // Reached with keys only when the variable alone chose the mode, as flags were checked above;
    // hence the message names the variable.
    if (!o.keys.empty()) {
      message = "--keys: cannot be combined with a screensaver mode (XSCREENSAVER_WINDOW is set)";
      return false;
    }
  }
  return true;
}

}  // namespace ml
