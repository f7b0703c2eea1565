// Where Windows keeps a user's pictures and videos: the known folders
// (Pictures, Videos), which a profile may have moved anywhere (OneDrive,
// another drive). The environment plays no part.
#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "capture/desktop_folders.hpp"
#include "capture/utf8_path.hpp"

namespace ml {

std::string desktop_folder(const char* kind, const Environment&) {
  const std::string which = kind;
  const KNOWNFOLDERID& id = which == "VIDEOS" ? FOLDERID_Videos : FOLDERID_Pictures;
  PWSTR wide = nullptr;
  std::string folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &wide))) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n > 1) {
      folder.resize(static_cast<std::size_t>(n));
      ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, folder.data(), n, nullptr, nullptr);
      folder.resize(static_cast<std::size_t>(n - 1));
    }
  }
  ::CoTaskMemFree(wide);
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(utf8_path(folder), ec)) return "";
  return utf8_text(utf8_path(folder) / "moirelight");
}

}  // namespace ml
