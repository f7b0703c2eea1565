#pragma once
// Where the desktop keeps pictures and videos, found as xdg-user-dir finds
// them: the variable XDG_PICTURES_DIR (or _VIDEOS_), else its line in
// user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), a file of shell
// assignments such as  XDG_PICTURES_DIR="$HOME/Pictures".
// On Windows the known folders instead (desktop_folders_windows.cpp).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ml {

// user-dirs.dirs is a few lines; anything longer is not one.
inline constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

// The value `key` ("XDG_PICTURES_DIR") is given in `text`, "$HOME" at its
// start standing for `home`; empty when the text gives none, or one that
// is neither absolute nor under $HOME.
std::string user_dirs_entry(std::string_view text, std::string_view key,
                            const std::string& home);

using Environment = std::function<const char*(const char*)>;

// The desktop's folder for `kind` ("PICTURES", "VIDEOS") with a
// "moirelight" folder in it, to be made when first written to; empty (the
// current directory) when the desktop has no such folder.
std::string desktop_folder(const char* kind, const Environment& env);

}  // namespace ml
