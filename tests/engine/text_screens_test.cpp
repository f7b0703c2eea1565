// The fixed texts of the text screens, their columns and colours.
#include <gtest/gtest.h>

#include "gfx/gfx.hpp"
#include "shell/screen_texts.hpp"
#include "shell/text_screens.hpp"
#include "script_run.hpp"

namespace ml {
namespace {

// Rows count from 1 here, while cell() takes them from 0. The string has a character for each of
// the kTextColumns columns, blanks included, so index i in it is screen column i + 1.
std::string row_text(const Screen& s, int row) {
  std::string t;
  for (int c = 0; c < Screen::kTextColumns; ++c) t.push_back(static_cast<char>(s.cell(row - 1, c).ch));
  return t;
}

// The column (from 1) at which `word` first appears in `row`.
int column_of(const Screen& s, int row, const std::string& word) {
  // A word that is not in the row gives npos, which becomes -1 in the cast and 0 after the
  // addition. No expected column is 0, so missing text fails the comparison without a check of its
  // own.
  return static_cast<int>(row_text(s, row).find(word)) + 1;
}

TEST(TextScreens, OptionsTextsStandAtTheirColumns) {
  Gfx g;
  draw_options_screen(g);
  const Screen& s = g.screen();
  struct Case {
    int row, column;
    const char* text;
  };
  const Case cases[] = {
      {2, 8, "MOST KEYS  ( WITH & without Shift-KEY )  START A DIFFERENT PATTERN"},
      {3, 18, "don't forget    % $ # @  F10  Ins  Del      etc."},
      {5, 20, "JUST PRESS A \"HOT KEY\" FOR OPTION DESIRED"},
      {6, 20, "no need to follow with Enter or Return key"},
      {9, 28, "Esc        exit to DOS"},
      {12, 20, "this is 16-bit DOS, start-up defaults are:"},
      {13, 17, "640 x 480 x 16 colors VGA     auto design mode Q"},
      {25, 38, "Enter"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(column_of(s, c.row, c.text), c.column) << c.text;
    const std::string t = row_text(s, c.row);
    // Finding the text is not enough: it must also be the first thing in its row, so stray
    // characters before it fail. For column 8 the first non-blank must be at index 7. The search
    // starts at index 1 because column 1 lies outside the written band.
    EXPECT_EQ(t.find_first_not_of(' ', 1), static_cast<std::size_t>(c.column - 1)) << c.text;
  }
  // Bands: blue 1-14, red 15-22, blue 23-25; columns 1 and 80 untouched.
  for (int r = 1; r <= 25; ++r) {
    const uint8_t bg = (r >= 15 && r <= 22) ? 4 : 1;
    // ASSERT ends the test at the first wrong cell, so a wrong band gives one message and not up
    // to 78 a row.
    for (int c = 2; c <= 79; ++c) ASSERT_EQ(s.cell(r - 1, c - 1).bg, bg) << r << "," << c;
    EXPECT_EQ(s.cell(r - 1, 0).bg, 0);
    EXPECT_EQ(s.cell(r - 1, 79).bg, 0);
    EXPECT_EQ(s.cell(r - 1, 1).blink, r == 25) << r;
    EXPECT_EQ(s.cell(r - 1, 1).fg, 15);
  }
}

TEST(TextScreens, PromptLineColumnsOnExitAndClosingScreens) {
  Gfx g;
  draw_exit_screen(g);
  // The first pass checks the exit screen and then draws the closing screen over it, and the
  // second checks that one. Both must keep the prompt line at the same columns.
  for (int pass = 0; pass < 2; ++pass) {
    const Screen& s = g.screen();
    EXPECT_EQ(column_of(s, 25, "OPTIONS?"), 3);
    EXPECT_EQ(column_of(s, 25, "F1"), 14);
    EXPECT_EQ(column_of(s, 25, "RESTART Q?"), 31);
    EXPECT_EQ(column_of(s, 25, "Enter"), 44);
    EXPECT_EQ(column_of(s, 25, "QUIT to DOS?"), 63);
    // Indexes 77 and 78 are columns 78 and 79, the last two of the written band.
    EXPECT_EQ(row_text(s, 25).substr(77, 2), "Y ");
    for (int c = 2; c <= 79; ++c) ASSERT_EQ(s.cell(24, c - 1).bg, 1);
    draw_closing_screen(g);  // over the exit screen
  }
}

TEST(TextScreens, ExitScreenBlinksOnlyRow8AndClosingRowsAreBanded) {
  Gfx g;
  draw_exit_screen(g);
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(g.screen().cell(r - 1, 1).blink, r == 8) << r;
    EXPECT_EQ(g.screen().cell(r - 1, 1).bg, r == 25 ? 1 : 4) << r;
  }
  // Drawn on the same Gfx, so the blinking that the exit screen left in row 8 has to be cleared.
  draw_closing_screen(g);
  for (int r = 1; r <= 25; ++r) {
    EXPECT_FALSE(g.screen().cell(r - 1, 1).blink) << r;
    EXPECT_EQ(g.screen().cell(r - 1, 1).bg, (r <= 2 || r == 25) ? 1 : 4) << r;
  }
}

// A host's own lines replace the desktop's and nothing else; the desktop's
// are the default.
TEST(TextScreens, TheClosingScreenShowsTheHostsOwnLines) {
  // The rows are compared below as columns 2 to 79, so a replaced line has to fill 78 characters,
  // which row_centred provides.
  constexpr HostTexts kOther = {"OTHER EDITION", row_centred("heading of another host"),
                                {row_centred("its keys"), row_centred("more of its keys")},
                                row_centred("where to learn more"), row_centred("how to leave")};
  Gfx desktop, other;
  draw_exit_screen(desktop);
  draw_exit_screen(other);
  draw_closing_screen(desktop);
  draw_closing_screen(other, kOther);
  for (int r = 1; r <= 25; ++r) {
    const std::string want = r == 1    ? std::string(kOther.closing_heading.view())
                             : r == 17 ? std::string(kOther.closing_keys[0].view())
                             : r == 18 ? std::string(kOther.closing_keys[1].view())
                             : r == 19 ? std::string(kOther.closing_learn_more.view())
                             : r == 23 ? std::string(kOther.closing_quit.view())
                                       : row_text(desktop.screen(), r).substr(1, 78);
    // A row the host does not replace must equal the desktop's, so a host line that lands in
    // another row fails too.
    EXPECT_EQ(row_text(other.screen(), r).substr(1, 78), want) << r;
  }
  EXPECT_NE(row_text(desktop.screen(), 23).find("Y quits to the desktop."), std::string::npos);
}

TEST(TextScreens, EveryRowIsWrittenIn78CharactersAtColumn2) {
  // F1 brings up the options, Esc the exit screen and Y the closing screen. F1 from there starts
  // the second round, and the final Y leaves the program.
  test::ScriptRun run(1, "Enter @5 F1 Enter @9 Esc Y F1 Enter @20 Esc Y Y");
  auto l = run.lines();
  // Counted so that the test cannot pass on a trace in which no row was found.
  int rows = 0;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i].rfind("gfx_set_text_position", 0) != 0) continue;
    ++rows;
    EXPECT_EQ(l[i].substr(l[i].rfind(' ')), " 2");
    ASSERT_LT(i + 1, l.size());
    const std::string& text = l[i + 1];
    ASSERT_EQ(text.rfind("gfx_out_text \"", 0), 0u);
    // The prefix with its opening quote is 14 characters long, and the closing quote makes 15 to
    // take off.
    std::string body = text.substr(14, text.size() - 15);
    std::string unescaped;
    for (std::size_t k = 0; k < body.size(); ++k) {
      // A backslash is dropped and the character after it kept, so an escaped quote counts once:
      // \"HOT KEY\" is 11 characters in the trace but 9 on the screen.
      if (body[k] == '\\') ++k;
      unescaped.push_back(body[k]);
    }
    EXPECT_EQ(unescaped.size(), 78u) << text;
  }
  // options, exit, closing, options, exit, closing
  EXPECT_EQ(rows, 25 * 6);
}

}  // namespace
}  // namespace ml
