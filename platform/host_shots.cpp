/*
 * Builds a screenshot path from the local time, adding -2, -3 and so on while that name is taken.
 */
#include "platform/host_shots.hpp"

#include <filesystem>

namespace ml {

std::string next_shot_path(const std::string& dir, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "moirelight-%Y%m%d-%H%M%S", &local);
  const std::filesystem::path base(dir);
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string name = stamp;
    if (n > 1) {
      name += '-';
      name += std::to_string(n);
    }
    const std::filesystem::path path = base / (name + ".png");
    // With `ec`, a failed look-up gives false instead of throwing, which ends the loop.
    if (!std::filesystem::exists(path, ec)) return path.string();
  }
}

}  // namespace ml
