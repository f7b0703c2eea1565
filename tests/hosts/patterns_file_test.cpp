// The patterns file, and the patterns a session file carries.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/patterns_file.hpp"
#include "patterns/pattern_words.hpp"
#include "run/session_log.hpp"

namespace ml {
namespace {

// Checks the text form of patterns in both places that hold it, and where the patterns file is
// looked for. Text goes through parse_patterns_text or parse_session_file into a set of bindings,
// which is compared with the built-in rows that row looks up, or into an error that names the
// line. Session files are also written out and read back, so writer and reader must agree.
const PatternRequests& row(char key) { return *find_pattern_key(false, static_cast<uint8_t>(key)); }

TEST(PatternsFile, LinesCommentsAndTheKeyHashItself) {
  // A '#' opens a comment at the start of a line or after a blank, but "#=" at the start binds the
  // key '#'. Within a word, as in E1#2, it is part of the word.
  const char* text =
      "# my patterns\n"
      "Q=E2-E8 E1:black E44:black   # as H\r\n"
      "\n"
      "   \t\n"
      "  #=E1 E23 E44\n"
      "pgup=E31 E32 # B's\n"
      "   # indented comment\n"
      "!=E1#2";  // no blank before '#': a word, and a bad one
  OwnPatterns own;
  std::string error;
  EXPECT_FALSE(parse_patterns_text(text, own, error));
  EXPECT_EQ(error, "line 8: 'E1#2': not an element (E1-E75, X1-X8), a range (E10-E16) or a "
                   "setting (style=, e44=, x3=)");
  // Starts from an empty set, so nothing that the failed parse may have bound can count below.
  own = {};
  // Keeps the text up to the last "!=", which is where the bad eighth line begins, so seven good
  // lines remain.
  const std::string good(text, std::string_view(text).rfind("!="));
  ASSERT_TRUE(parse_patterns_text(good, own, error)) << error;
  EXPECT_EQ(*own.find(pattern_key_named("Q")), row('H'));
  EXPECT_EQ(*own.find(pattern_key_named("#")), row('!'));
  EXPECT_EQ(*own.find(pattern_key_named("PgUp")), row('B'));
  int bound = 0;
  // Goes through the whole key table, so a binding made by mistake from a comment or blank line
  // would push the count above 3.
  for (int key = 0; key < kPatternKeyCount; ++key) bound += own.find(key) != nullptr;
  EXPECT_EQ(bound, 3);
}

TEST(PatternsFile, ABadLineIsNamedByItsNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"H=E1\nH=E2\n", "line 2: a second pattern for the key H"},
      {"# x\n\nF1=E1\n", "line 3: 'F1': not a pattern key (a character 33-126, Space, Enter, "
                         "F2-F12, Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del)"},
      {"H E1\n", "line 1: 'H E1': not KEY=WORDS (H=E1 E23:black style=5)"},
      {"H=\n", "line 1: 'H=': names no element; a pattern has at least one of E1-E75, X1-X8"},
      {"H=E1 # fine\r\nG=E1 style=9\r\n", "line 2: 'style=9': style is 2 to 6"},
  };
  for (const auto& [text, message] : cases) {
    OwnPatterns own;
    std::string error;
    EXPECT_FALSE(parse_patterns_text(text, own, error)) << text;
    EXPECT_EQ(error, message);
  }
}

TEST(PatternsFile, IsKeptWhereTheDesktopKeepsSettings) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    ConfigPlace place;
    Env env;
    const char* path;
  };
  // A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME. Where no usable variable
  // is set the path is empty, and AppData does not fall back on HOME.
  const Case cases[] = {
      {ConfigPlace::Xdg, {{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}}, "/c/moirelight/patterns"},
      {ConfigPlace::Xdg, {{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}},
       "/h/.config/moirelight/patterns"},
      {ConfigPlace::Xdg, {{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}},
       "/h/.config/moirelight/patterns"},
      {ConfigPlace::Xdg, {}, ""},
      {ConfigPlace::AppData, {{"APPDATA", "C:\\Users\\a\\AppData\\Roaming"}, {"HOME", "/h"}},
       "C:\\Users\\a\\AppData\\Roaming\\moirelight\\patterns.txt"},
      {ConfigPlace::AppData, {{"HOME", "/h"}}, ""},
  };
  for (const Case& c : cases) {
    // Answers as getenv does: null for a variable that is not set, which differs from one set to
    // an empty string.
    const auto env = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(patterns_file_path(c.place, env), c.path);
  }
}

TEST(SessionFile, CarriesTheRunsOwnPatternsAndOldFilesHaveNone) {
  SessionFile saved{77, "Enter @9 Q @30 PgUp", 40};
  saved.own_patterns.bind(pattern_key_named("Q"), row('H'));
  saved.own_patterns.bind(pattern_key_named("PgUp"), row('L'));
  const std::string text = session_file_text(saved);
  // The exact text pins the format: seed, keys and ticks come first, then one line for each
  // binding, with the key name in its standard spelling.
  EXPECT_EQ(text,
            "seed 77\nkeys Enter @9 Q @30 PgUp\nticks 40\n"
            "pattern Q=E2-E8 E1:black E44:black\npattern PgUp=X3 style=6 x3=4\n");
  SessionFile read;
  std::string error;
  ASSERT_TRUE(parse_session_file(text, read, error)) << error;
  EXPECT_EQ(read.own_patterns, saved.own_patterns);
  // The target still holds the two bindings read above, so this also shows that a parse replaces
  // old patterns and does not add to them.
  ASSERT_TRUE(parse_session_file("seed 1\nkeys a\nticks 5\n", read, error)) << error;
  EXPECT_TRUE(read.own_patterns.empty());
  ASSERT_TRUE(parse_session_file("seed 1\r\nkeys a\r\nticks 5\r\npattern a=E1\r\n\r\n", read,
                                 error))
      << error;
  EXPECT_FALSE(read.own_patterns.empty());

  const std::pair<const char*, const char*> bad[] = {
      {"seed 1\nkeys a\nticks 5\nwhatever\n", "line 4: not 'pattern KEY=WORDS'"},
      {"seed 1\nkeys a\nticks 5\n\npattern H=E0\n",
       "line 5: 'E0': no such element: the elements are E1-E75 and X1-X8"},
      {"seed 1\nkeys a\nticks 5\npattern H=E1\npattern H=E2\n",
       "line 5: a second pattern for the key H"},
  };
  for (const auto& [bad_text, message] : bad) {
    EXPECT_FALSE(parse_session_file(bad_text, read, error)) << bad_text;
    EXPECT_EQ(error, message);
  }
}

}  // namespace
}  // namespace ml
