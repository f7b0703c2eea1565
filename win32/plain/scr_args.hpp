#pragma once
// The arguments Windows gives a screensaver, in the spellings it uses:
//   /s            run full screen (also /S, -s)
//   /p HWND       draw in the settings dialog's preview (also /p:HWND)
//   /c, /c:HWND   the settings dialog, owned by HWND
//   (nothing)     the settings dialog, when run under the name .scr
#include <cstdint>
#include <string>
#include <vector>

namespace ml {

enum class ScrMode : uint8_t { None, Saver, Preview, Settings };

struct ScrCommand {
  ScrMode mode = ScrMode::None;  // None: not a screensaver's command line
  uintptr_t window = 0;          // Preview, Settings: the window given; 0 none
};

// `args` without the program's name. False with `error` (one line) when
// the first argument is a screensaver's but the rest does not fit.
bool parse_scr_args(const std::vector<std::string>& args, bool named_scr, ScrCommand& command,
                    std::string& error);

}  // namespace ml
