#include "capture/shot_names.hpp"

#include <filesystem>

#include "capture/utf8_path.hpp"

namespace ml {

namespace {

std::string next_stamped_path(const std::string& dir, std::time_t when, const char* extension) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "moirelight-%Y%m%d-%H%M%S", &local);
  const std::filesystem::path base = utf8_path(dir);
  std::error_code ec;
  // The desktop's folder gets its moirelight folder at the first picture;
  // if it cannot, writing the picture says why.
  if (!dir.empty()) std::filesystem::create_directory(base, ec);
  for (int n = 1;; ++n) {
    std::string name = stamp;
    if (n > 1) {
      name += '-';
      name += std::to_string(n);
    }
    const std::filesystem::path path = base / (name + extension);
    if (!std::filesystem::exists(path, ec)) return utf8_text(path);
  }
}

}  // namespace

std::string next_shot_path(const std::string& dir, std::time_t when) {
  return next_stamped_path(dir, when, ".png");
}

std::string next_recording_path(const std::string& dir, std::time_t when,
                                const char* extension) {
  return next_stamped_path(dir, when, extension);
}

}  // namespace ml
