/*
 * Gathers the output paths that are set and compares each pair through same_file, stopping at the
 * first two that meet.
 */
#include "app/output_clash.hpp"

#include <filesystem>
#include <utility>
#include <vector>

namespace ml {

namespace fs = std::filesystem;

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ea, eb;
  // weakly_canonical resolves as much of a path as exists, so outputs not yet created can still
  // match: "x.webp" and "./x.webp" do.
  const fs::path ca = fs::weakly_canonical(a, ea), cb = fs::weakly_canonical(b, eb);
  if (!ea && !eb && ca == cb) return true;
  // Hard links keep different canonical paths, so the files themselves are compared; an error
  // here, as when neither exists, counts as no match.
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

std::string output_clash(const Options& o) {
  std::vector<std::pair<const char*, const std::string*>> outputs;
  // "-" is standard output, no file.
  if (!o.trace_path.empty() && o.trace_path != "-") outputs.emplace_back("--trace", &o.trace_path);
  // The pairs point into `o`, so no path is copied.
  for (const auto& [name, path] : {std::pair{"--screenshot", &o.screenshot_path},
                                   std::pair{"--record", &o.record_path},
                                   std::pair{"--save-keys", &o.save_keys_path}})
    if (!path->empty()) outputs.emplace_back(name, path);
  for (std::size_t i = 0; i < outputs.size(); ++i)
    for (std::size_t j = i + 1; j < outputs.size(); ++j)
      if (same_file(*outputs[i].second, *outputs[j].second)) {
        const std::string& a = *outputs[i].second;
        const std::string& b = *outputs[j].second;
        return std::string(outputs[i].first) + " and " + outputs[j].first + ": " +
               (a == b ? "both name " + a : a + " and " + b + " are one file") +
               "; give each a file of its own";
      }
  return "";
}

}  // namespace ml
