// Where the window puts pictures and recordings by default: the desktop's
// pictures and videos folders, found as xdg-user-dir finds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "capture/desktop_folders.hpp"
#include "capture/shot_names.hpp"

namespace ml {
namespace {

namespace fs = std::filesystem;

// Checks how the default folder for pictures and recordings is found, from parsing one entry of
// user-dirs.dirs to creating the folder. The parser is tested on plain strings. The lookup runs
// against a temporary home directory and a map that stands for the environment, so the real user's
// settings play no part. Tests change that home step by step, and each expectation depends on the
// steps before it.
TEST(UserDirs, EntriesAreReadAsTheShellWould) {
  const std::string home = "/home/ann";
  // A repeated entry takes its last value, and a final newline isn't required. $HOME must end as a
  // name, so $HOMEWORK gives nothing, as do relative, unquoted and unclosed values.
  const std::pair<const char*, const char*> cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"# comment\nXDG_VIDEOS_DIR=\"$HOME/V\"\nXDG_PICTURES_DIR=\"/srv/pics\"", "/srv/pics"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/ann/My \"Pics\""},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ann/b"},  // the last
      {"  XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ann"},
      {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
      {"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
      {"XDG_PICTURES_DIRS=\"/x\"\n", ""},
      {"XDG_PICTURES_DIR=\"/unclosed\n", ""},
      {"", ""},
  };
  for (const auto& [text, want] : cases)
    EXPECT_EQ(user_dirs_entry(text, "XDG_PICTURES_DIR", home), want) << text;
}

struct FakeHome {
  fs::path home = fs::temp_directory_path() / ("moirelight-home-" + std::to_string(::getpid()));
  // Declared after `home` because members are initialised in that order and this one reads it.
  std::map<std::string, std::string> vars{{"HOME", home.string()}};
  FakeHome() { fs::create_directories(home / ".config"); }
  ~FakeHome() { fs::remove_all(home); }
  void user_dirs(const std::string& text) const {
    // Replaces any earlier file; the temporary stream closes at the end of the statement, so the
    // text is on disk before the next lookup.
    std::ofstream(home / ".config" / "user-dirs.dirs") << text;
  }
  std::string folder(const char* kind) const {
    // Answers like getenv, with null for an unset name. The pointer refers to the string in
    // `vars`.
    return desktop_folder(kind, [this](const char* name) -> const char* {
      const auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    });
  }
};

TEST(DesktopFolder, IsAMoirelightFolderInTheDesktopsOwnElseHere) {
  FakeHome h;
  EXPECT_EQ(h.folder("PICTURES"), "");  // no user-dirs.dirs: here
  h.user_dirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n");
  EXPECT_EQ(h.folder("PICTURES"), "");  // named, but not there
  fs::create_directory(h.home / "Bilder");
  fs::create_directory(h.home / "Videos");
  EXPECT_EQ(h.folder("PICTURES"), (h.home / "Bilder" / "moirelight").string());
  EXPECT_EQ(h.folder("VIDEOS"), (h.home / "Videos" / "moirelight").string());
  // The variable goes first; a folder set to the home folder is none.
  fs::create_directory(h.home / "Shots");
  h.vars["XDG_PICTURES_DIR"] = (h.home / "Shots").string();
  EXPECT_EQ(h.folder("PICTURES"), (h.home / "Shots" / "moirelight").string());
  // The trailing slash must not hide that this is the home folder. The file still names Bilder,
  // which exists, yet the lookup doesn't fall back to it.
  h.vars["XDG_PICTURES_DIR"] = h.home.string() + "/";
  EXPECT_EQ(h.folder("PICTURES"), "");
  // XDG_CONFIG_HOME moves user-dirs.dirs.
  h.vars.erase("XDG_PICTURES_DIR");
  // Nothing exists at this path, so the entry in .config must no longer count.
  h.vars["XDG_CONFIG_HOME"] = (h.home / "elsewhere").string();
  EXPECT_EQ(h.folder("PICTURES"), "");
  // Read up to a limit: a huge file is no user-dirs.dirs.
  h.vars.erase("XDG_CONFIG_HOME");
  // The valid entry comes first, and the padding alone is as long as the limit, so the file
  // exceeds it by the length of that entry. The whole file is then ignored.
  h.user_dirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n" + std::string(kMaxUserDirsBytes, '#'));
  EXPECT_EQ(h.folder("PICTURES"), "");
}

TEST(DesktopFolder, IsMadeWhenTheFirstPictureIsNamed) {
  FakeHome h;
  fs::create_directory(h.home / "Pictures");
  h.user_dirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
  const std::string folder = h.folder("PICTURES");
  EXPECT_FALSE(fs::exists(folder));
  // Looking up the folder only names it; asking for the next picture's path creates it.
  const std::string path = next_shot_path(folder, 0);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(folder));
}

}  // namespace
}  // namespace ml
