/*
 * Reads a whole file into a string, up to a size limit, and words each failure with the path and
 * the reason.
 */
#include "run/text_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ml {

namespace {

// "16 MiB", "256 KiB"
std::string size_text(std::size_t bytes) {
  // The shift rounds down: 1.5 MiB would read "1 MiB".
  return bytes >= (std::size_t{1} << 20) ? std::to_string(bytes >> 20) + " MiB"
                                         : std::to_string(bytes >> 10) + " KiB";
}

}  // namespace

bool read_text_file(const std::string& path, std::size_t max_bytes, const char* kind,
                    std::string& text, std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = "cannot read " + path + ": " + why;
    return false;
  };
  struct stat st {};
  // Opening a directory for reading can succeed, so it is refused first; when stat fails, fopen
  // gives the reason.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       std::fclose);
  if (!file) return fail(std::strerror(errno));
  text.clear();
  char block[65536];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, file.get())) > 0) {
    // Checked before appending, so the text never outgrows the limit; a file of exactly max_bytes
    // passes.
    if (text.size() + n > max_bytes)
      return fail("larger than " + size_text(max_bytes) + ", which no " + kind + " is");
    text.append(block, n);
  }
  if (std::ferror(file.get())) return fail(std::strerror(errno));
  return true;
}

}  // namespace ml
