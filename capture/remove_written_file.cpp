// Apart from output_file.cpp: the page's recorder calls it too, and has
// no other file of the kind.
#include <filesystem>

#include "capture/output_file.hpp"

namespace ml {

void remove_written_file(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target = fs::canonical(path, ec);  // through every link
  if (!ec && fs::is_regular_file(target, ec)) fs::remove(target, ec);
}

}  // namespace ml
