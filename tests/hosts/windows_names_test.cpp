// The file names Windows refuses, found before a run: the names a person
// types, drive letters, Windows' own prefixes and devices pass.
#include <gtest/gtest.h>

#include <string>

#include "win32/plain/windows_names.hpp"

namespace {

TEST(WindowsNames, AllowedNamesPass) {
  for (const char* path : {"shot.png", "C:\\moire\\caf\xc3\xa9.png", "c:/moire/Bilder \xc3\xbc/x.png",
                           "\\\\server\\share\\x.png", "\\\\?\\C:\\very\\long\\x.png",
                           "\\\\.\\pipe\\trace", "NUL", "..\\x y.png", "Z:x.png"})
    EXPECT_EQ(ml::windows_name_problem(path), "") << path;
}

TEST(WindowsNames, RefusedNamesSayWhichCharacter) {
  const struct {
    const char* path;
    const char* named;
  } cases[] = {
      {"bad<>|.png", "<"},       {"C:\\a|b.png", "|"},      {"x?.png", "?"},
      {"*.png", "*"},            {"say \"hi\".png", "\""},  {"dir\\a:b.png", ":"},
      {"C:\\dir\\a:b.png", ":"}, {"1:\\x.png", ":"},        {"tab\there.png", "control character (9)"},
      {"\\\\?\\C:\\a>b", ">"},
  };
  for (const auto& c : cases) {
    const std::string why = ml::windows_name_problem(c.path);
    EXPECT_TRUE(why.starts_with(std::string("Windows allows no ") + c.named)) << c.path << ": " << why;
  }
}

}  // namespace
