/*
 * Scans a path byte by byte and words the first character Windows would refuse.
 */
#include "win32/plain/windows_names.hpp"

namespace ml {

std::string windows_name_problem(std::string_view path) {
  if (path.starts_with("\\\\?\\") || path.starts_with("\\\\.\\")) path.remove_prefix(4);
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  // Starting at 2 skips the drive's colon: C:\a passes, C:\a:b stops at the second.
  for (std::size_t i = drive ? 2 : 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (c < 32)
      return "Windows allows no control character (" + std::to_string(c) + ") in a file name";
    if (std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
      return std::string("Windows allows no ") + static_cast<char>(c) +
             " in a file name (nor any of < > : \" | ? *)";
  }
  return "";
}

}  // namespace ml
