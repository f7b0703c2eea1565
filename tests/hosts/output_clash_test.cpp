// Two outputs that name one file, by one name or by two, are refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/output_clash.hpp"

namespace ml {
namespace {

namespace fs = std::filesystem;

TEST(OutputClash, OneFileByAnyOfItsNamesIsOneFile) {
  const fs::path dir = fs::temp_directory_path() / ("output-clash-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "shot.png") << "x";
  fs::create_symlink(dir / "shot.png", dir / "link.png");
  fs::create_hard_link(dir / "shot.png", dir / "hard.png");
  fs::create_directory_symlink(dir / "sub", dir / "sub-link");
  const std::string d = dir.string();
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {d + "/shot.png", d + "/shot.png", true},
      {d + "/shot.png", d + "/./sub/../shot.png", true},
      {d + "/shot.png", d + "/link.png", true},     // a symbolic link to it
      {d + "/shot.png", d + "/hard.png", true},     // a hard link: same inode
      {d + "/sub/new.gif", d + "/sub-link/new.gif", true},  // not there yet
      {d + "/shot.png", d + "/sub/shot.png", false},
      {d + "/new.gif", d + "/new.webp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " " << c.b;

  Options o;
  o.trace_path = "-";  // standard output is no file
  o.screenshot_path = d + "/a.png";
  o.record_path = d + "/a.gif";
  EXPECT_EQ(output_clash(o), "");
  o.record_path = d + "/sub/../a.png";
  EXPECT_EQ(output_clash(o), "--screenshot and --record: " + d + "/a.png and " + d +
                                 "/sub/../a.png are one file; give each a file of its own");
  o.record_path.clear();
  o.save_keys_path = d + "/link.png";
  o.screenshot_path = d + "/hard.png";
  EXPECT_NE(output_clash(o).find("--screenshot and --save-keys"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ml
