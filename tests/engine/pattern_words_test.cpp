// Patterns written as words, and keys named as --pattern names them.
#include <gtest/gtest.h>

#include <string>

#include "patterns/own_patterns.hpp"
#include "patterns/pattern_words.hpp"

namespace ml {
namespace {

// For words that are meant to be good. A failure is recorded with the parser's message but does
// not stop the test, so the caller goes on with whatever r holds.
PatternRequests parsed(const std::string& words) {
  PatternRequests r;
  std::string error;
  EXPECT_TRUE(parse_pattern_words(words, r, error)) << words << ": " << error;
  return r;
}

// The key has to be in the table: find_pattern_key gives null for others, such as 27, and the
// result is dereferenced at once.
const PatternRequests& row_of(bool extended, uint8_t code) {
  return *find_pattern_key(extended, code);
}

TEST(PatternWords, EveryRowWrittenAsWordsParsesBackToThatRow) {
  for (int key = 0; key < kPatternKeyCount; ++key) {
    const PatternRequests& row = pattern_key_requests()[static_cast<std::size_t>(key)];
    EXPECT_EQ(parsed(pattern_words(row)), row) << pattern_key_name(key);
    PatternBinding b;
    std::string error;
    // The second round trip adds the key. The loop takes in '=' and Space, so their names too must
    // survive the split between key and words.
    ASSERT_TRUE(parse_pattern_binding(pattern_binding_text(key, row), b, error)) << error;
    EXPECT_EQ(b.key, key);
    EXPECT_EQ(b.requests, row);
  }
}

// Written as the key table writes them: coloured, then black, ranges for
// three or more, the settings last; E17-E22 and X1-X8 are only switched on.
TEST(PatternWords, RowsReadAsTheTableWritesThem) {
  struct Case {
    bool extended;
    uint8_t code;
    const char* words;
  };
  const Case cases[] = {
      {false, '"', "E10-E16 E44 E53-E59 E9:black E52:black e44=1"},
      {false, ' ', "E40-E43 E17-E21"},
      {false, 13, "X5-X7 E52:black"},
      {false, 'V', "E9-E11:black X1 E52-E54:black"},
      {false, 'L', "X3 style=6 x3=4"},
      {false, 'e', "E44 X3 e44=4 x3=4"},
      {false, '\'', "E7 E8 E15 E16 E29 E30 E50 E51 E58 E59 E6:black E14:black E28:black "
                    "E49:black E57:black"},
      {true, 72, "E20 E21 X3 E52:black"},  // Up
      {true, 60, "E9 E52 X6 X7"},          // F2
  };
  // Elements holding 2 come first, then those holding 1, which is why Space lists E40-E43 before
  // E17-E21. An uncoloured element holds 1 just as a black one does but is written bare, so V has
  // X1 between two :black ranges.
  for (const Case& c : cases) EXPECT_EQ(pattern_words(row_of(c.extended, c.code)), c.words);
}

TEST(PatternWords, NamesTakeAnyCaseAndBothFormsOfAnUncolouredElementJustSwitchItOn) {
  EXPECT_EQ(parsed("e2-E8 e1:BLACK E44:Black"), row_of(false, 'H'));
  EXPECT_EQ(parsed("x3 E44 STYLE=2 E44=4 X3=4").line_style, 2);
  // Neither element has a colour mode, so both hold 1 with or without :black. Blanks at the ends
  // and a tab between words make no difference.
  EXPECT_EQ(parsed("  E17:black\tX3  "), parsed("E17 X3:black"));
  EXPECT_EQ(parsed("E17 X3").element[cat_e(17)], 1);
  // A range is by number within its letter: X1-X8 do not lie in E20-E25.
  const PatternRequests r = parsed("E20-E25");
  for (int x = 1; x <= 8; ++x) EXPECT_EQ(r.element[cat_x(x)], 0) << x;
  // The range crosses from uncoloured to coloured elements: E20-E22 get 1 and E23-E25 get 2.
  // Written back, it splits in two with the coloured part first.
  EXPECT_EQ(r.element[cat_e(22)], 1);
  EXPECT_EQ(r.element[cat_e(23)], 2);
  EXPECT_EQ(pattern_words(r), "E23-E25 E20-E22");
}

TEST(PatternWords, KeysAreNamedAsInAKeyScript) {
  struct Case {
    const char* name;
    bool extended;
    uint8_t code;
  };
  // Case is ignored in names such as Space or F10, but a single letter stands for itself: h and H
  // are two keys.
  const Case cases[] = {
      {"!", false, '!'},      {"~", false, '~'},       {"=", false, '='},
      {"h", false, 'h'},      {"H", false, 'H'},       {"Space", false, ' '},
      {"SPACE", false, ' '},  {"enter", false, 13},    {"F2", true, 60},
      {"f10", true, 68},      {"F11", true, 133},      {"F12", true, 134},
      {"Home", true, 71},     {"UP", true, 72},        {"pgup", true, 73},
      {"Left", true, 75},     {"Right", true, 77},     {"End", true, 79},
      {"Down", true, 80},     {"PgDn", true, 81},      {"Ins", true, 82},
      {"del", true, 83},
  };
  for (const Case& c : cases) {
    const int key = pattern_key_named(c.name);
    EXPECT_EQ(key, pattern_key_index(c.extended, c.code)) << c.name;
    // Two lookups that both fail would agree on -1 and pass the line above. Stopping here also
    // keeps -1 out of pattern_key_name.
    ASSERT_GE(key, 0) << c.name;
    EXPECT_EQ(pattern_key_named(pattern_key_name(key)), key) << c.name;
  }
  // F1 and Esc carry no pattern, Space goes by its name and not as a blank, and \x7f is 127, one
  // past the last character.
  for (const char* not_a_key : {"F1", "Esc", "Tab", " ", "", "HH", "F13", "#32", "\x7f"})
    EXPECT_EQ(pattern_key_named(not_a_key), -1) << not_a_key;
  // Since each name leads back to its own index, this also shows that no two keys share a name.
  for (int key = 0; key < kPatternKeyCount; ++key)
    EXPECT_EQ(pattern_key_named(pattern_key_name(key)), key) << key;
}

TEST(PatternWords, BadWordsAndKeysAreNamedInTheMessage) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The message quotes the word or key at fault, or the whole text when it has no '=' or names no
  // element. For E9-E11 after E10-E12 the repeat reported is E10, the first one met, not E11.
  // Q=style=3 x3=2 shows that a later '=' belongs to the words, and \x01 is quoted as a printable
  // escape.
  const Case cases[] = {
      {"Q=E76", "'E76': no such element: the elements are E1-E75 and X1-X8"},
      {"Q=E0", "'E0': no such element: the elements are E1-E75 and X1-X8"},
      {"Q=X9:black", "'X9:black': no such element: the elements are E1-E75 and X1-X8"},
      {"Q=E01", "'E01': not an element (E1-E75, X1-X8), a range (E10-E16) or a setting "
                "(style=, e44=, x3=)"},
      {"Q=E1 circles", "'circles': not an element (E1-E75, X1-X8), a range (E10-E16) or a "
                       "setting (style=, e44=, x3=)"},
      {"Q=E9:red", "'E9:red': the only colour word is :black"},
      {"Q=E9:", "'E9:': the only colour word is :black"},
      {"Q=E16-E10", "'E16-E10': a range runs from the lower number to the higher"},
      {"Q=E20-X3", "'E20-X3': a range stays within one letter"},
      {"Q=E10-", "'E10-': not an element (E1-E75, X1-X8), a range (E10-E16) or a setting "
                 "(style=, e44=, x3=)"},
      {"Q=E1 E1:black", "'E1:black': E1 is named twice"},
      {"Q=E10-E12 E9-E11", "'E9-E11': E10 is named twice"},
      {"Q=E1 style=7", "'style=7': style is 2 to 6"},
      {"Q=E1 style=", "'style=': style is 2 to 6"},
      {"Q=E1 e44=3", "'e44=3': e44 is 1, 2 or 4"},
      {"Q=E1 x3=16", "'x3=16': x3 is 1, 2, 4 or 8"},
      {"Q=E1 x3=0", "'x3=0': x3 is 1, 2, 4 or 8"},
      {"Q=E1 style=2 STYLE=3", "'STYLE=3': style is set twice"},
      {"Q=E1 speed=3", "'speed=3': the settings are style=, e44= and x3="},
      {"Q=", "'Q=': names no element; a pattern has at least one of E1-E75, X1-X8"},
      {"Q=style=3 x3=2", "'Q=style=3 x3=2': names no element; a pattern has at least one of "
                         "E1-E75, X1-X8"},
      {"Q", "'Q': not KEY=WORDS (H=E1 E23:black style=5)"},
      {"", "'': not KEY=WORDS (H=E1 E23:black style=5)"},
      {"F1=E1", "'F1': not a pattern key (a character 33-126, Space, Enter, F2-F12, Home, Up, "
                "PgUp, Left, Right, End, Down, PgDn, Ins, Del)"},
      {" =E1", "' ': not a pattern key (a character 33-126, Space, Enter, F2-F12, Home, Up, "
               "PgUp, Left, Right, End, Down, PgDn, Ins, Del)"},
      {"Q=E1 \x01", "'\\x01': not an element (E1-E75, X1-X8), a range (E10-E16) or a setting "
                    "(style=, e44=, x3=)"},
  };
  for (const Case& c : cases) {
    PatternBinding b;
    std::string error;
    EXPECT_FALSE(parse_pattern_binding(c.text, b, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  // A long bad word is shortened in its message.
  std::string error;
  PatternRequests r;
  // Of the 100,000 letters the first 60 are kept, followed by three dots inside the quotes.
  EXPECT_FALSE(parse_pattern_words(std::string(100000, 'E'), r, error));
  EXPECT_EQ(error, "'" + std::string(60, 'E') +
                       "...': not an element (E1-E75, X1-X8), a range (E10-E16) or a setting "
                       "(style=, e44=, x3=)");
}

TEST(OwnPatterns, AKeyTakesOnePatternAndTheOthersKeepTheirRows) {
  OwnPatterns own;
  EXPECT_TRUE(own.empty());
  const int h = pattern_key_named("H");
  const PatternRequests mine = parsed("E1 E23:black style=5");
  EXPECT_TRUE(own.bind(h, mine));
  // A second bind to the same key is refused and changes nothing: the lookup below still finds the
  // first pattern.
  EXPECT_FALSE(own.bind(h, parsed("E2")));
  EXPECT_FALSE(own.empty());
  EXPECT_EQ(pattern_requests_for(own, h), mine);
  const int g = pattern_key_named("G");
  // An unbound key gives null here, and pattern_requests_for then falls back to the key's row in
  // the table.
  EXPECT_EQ(own.find(g), nullptr);
  EXPECT_EQ(pattern_requests_for(own, g), row_of(false, 'G'));
}

}  // namespace
}  // namespace ml
