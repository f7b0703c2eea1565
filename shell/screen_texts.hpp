/*
 * Holds the fixed wording that the title and text screens show, built entirely at compile time.
 * The title lines are plain string views, while the text screens are tables of 25 rows, padded to
 * full width by row_at and row_centred. A row's place in its table is its place on the screen, row
 * 1 being index 0, so blank rows count as much as written ones. The checks at the end stop the
 * build if a table is short of rows or holds a character outside printable ASCII. The host texts
 * copy some closing rows by index and so depend on that order.
 */
#pragma once
// The words of the title screen and the three text screens.
#include <array>
#include <string_view>

#include "shell/text_row.hpp"

namespace ml {

// Title screen, stroke text.
inline constexpr std::string_view kTitleLine = "MOIRELIGHT  VERSION 1.0";
// Reaches the title screen through kDesktopTexts, so a host that chooses its own texts replaces
// it. The title lines are plain views, not rows, so neither the 78-character limit nor the ASCII
// check below applies to them.
inline constexpr std::string_view kEditionLine = "DESKTOP EDITION";
inline constexpr std::string_view kNoticeLine = "FREE SOFTWARE - SEE THE LICENCE FILES";
inline constexpr std::string_view kInstruction1 = "MOST KEYS START A DIFFERENT PATTERN";
// The runs of three spaces belong to the string and set the key's name apart from the words around
// it.
inline constexpr std::string_view kInstruction2 = "PRESS   ENTER   TO START";
inline constexpr std::string_view kInstruction3 = "F1   FOR OPTIONS";
inline constexpr std::string_view kInstruction4 = "ESC   TO EXIT";
inline constexpr std::string_view kMakerLine = "PARALLAX WORKS GROUP";
// Repeats the first word of kTitleLine as a separate constant, so a change of name has to be made
// in both, and in row 1 of the closing screen.
inline constexpr std::string_view kSparkleText = "MOIRELIGHT";

// Defined ahead of the tables because the exit and closing screens both use it as their row 25.
// Column 3 is index 1 of the row, which leaves room for at most 77 characters.
inline constexpr TextRow kPromptLine = row_at(
    3, "OPTIONS?   F1               RESTART Q?   Enter              QUIT to DOS?   Y");

using ScreenRows = std::array<TextRow, 25>;

// Rows 15 and 23 hold spaces alone but are coloured bands, so adding or removing a row above them
// would move text into a band. Row 25 has its own "Enter" in place of the shared prompt. Its
// column 38 is also where row_centred would put it: 73 spare spaces, half of them 36, plus column
// 2.
inline constexpr ScreenRows kOptionsRows = {
    kBlankRow,
    row_at(8, "MOST KEYS  ( WITH & without Shift-KEY )  START A DIFFERENT PATTERN"),
    row_at(18, "don't forget    % $ # @  F10  Ins  Del      etc."),
    kBlankRow,
    row_at(20, "JUST PRESS A \"HOT KEY\" FOR OPTION DESIRED"),
    row_at(20, "no need to follow with Enter or Return key"),
    kBlankRow,
    kBlankRow,
    row_at(28, "Esc        exit to DOS"),
    kBlankRow,
    kBlankRow,
    row_at(20, "this is 16-bit DOS, start-up defaults are:"),
    row_at(17, "640 x 480 x 16 colors VGA     auto design mode Q"),
    kBlankRow,
    kBlankRow,  // 15: red band
    row_centred("117 keys: Enter, Space, letters, Shift+letters, digits, symbols, F2-F12,"),
    row_centred("Home, End, PgUp, PgDn, Ins, Del and the arrow keys each start a pattern."),
    row_centred("Nothing is ever erased: every figure lays its colours over the ones before,"),
    row_centred("and figures drawn in black cut moving bands through the picture."),
    row_centred("Auto design mode keeps five figures running and swaps one every 512 frames."),
    row_centred("Esc then Enter brings it back; Esc then Y and Y again quits."),
    kBlankRow,
    kBlankRow,  // 23: blue
    kBlankRow,
    row_at(38, "Enter"),
};

// The keys named in row 8, in rows 10 to 14 and in the prompt on row 25 describe the same choices,
// so a change to what a key does here touches all three places.
inline constexpr ScreenRows kExitRows = {
    kBlankRow,
    row_centred("THE PICTURE IS PAUSED"),
    kBlankRow,
    row_centred("Whatever was on the screen is gone once you leave this screen:"),
    row_centred("a pattern starts again on a black screen, and nothing is saved."),
    row_centred("Choose below what happens next."),
    kBlankRow,
    row_centred("PRESS  Y  TO LEAVE, ENTER FOR A NEW AUTO DESIGN RUN, F1 FOR OPTIONS"),
    kBlankRow,
    row_at(12, "Enter     start a new run of auto design mode"),
    row_at(12, "F1        show the options screen, then go back to the pattern"),
    row_at(12, "Y         go on to the closing screen; Y there quits"),
    row_at(12, "other     keys do nothing here"),
    row_at(12, "Esc       does nothing here either: the answer is one of the above"),
    row_at(12, "In the picture every other key starts a pattern, F1 opens the"),
    row_at(12, "options screen and Esc comes back here."),
    kBlankRow,
    row_centred("Patterns sweep in and out from the centre of the screen and never erase;"),
    row_centred("black figures wipe bands through the colours, so the picture keeps moving."),
    row_centred("Auto design mode retires its oldest figure every 512 frames, recruits a"),
    row_centred("new one and wipes the middle with a shrinking black square."),
    row_centred("A pattern key ends auto design mode; that pattern then runs until the next"),
    row_centred("key, the options screen included."),
    kBlankRow,
    kPromptLine,
};

// Written over the exit screen, so the padding matters: row 6 is blank here where the exit screen
// says "Choose below what happens next.", and its 78 spaces replace those words. kDesktopTexts
// copies rows 1, 17, 18, 19 and 23 as indices 0, 16, 17, 18 and 22, so inserting a row above them
// makes it pick up the wrong lines without a build error.
inline constexpr ScreenRows kClosingRows = {
    row_centred("MOIRELIGHT 1.0 - desktop edition - by the moirelight developers"),
    row_centred("Free software, offered as it is; see the licence files that came with it."),
    kBlankRow,
    row_centred("ONE MORE  Y  QUITS."),
    row_centred("Enter starts a new auto design run instead; F1 shows the options."),
    kBlankRow,
    row_centred("What you have seen was drawn live: about eighty figures - circles,"),
    row_centred("diamonds, squares, octagons, stars with eight, twelve and sixteen points,"),
    row_centred("spirals, scattered points and crossing lines - each growing or shrinking"),
    row_centred("a little every frame, taking colours from one fixed sequence of 256, and"),
    row_centred("never erasing what was drawn before."),
    kBlankRow,
    row_centred("The same keys always start the same patterns; the colours they start in"),
    row_centred("move on through the sequence, so no two presses look quite alike."),
    row_centred("Try the symbols and the function keys as well as the letters."),
    kBlankRow,
    row_centred("In a window: Alt+Enter full screen, Pause pauses, Ctrl+F5 or PrtSc a picture,"),
    row_centred("Ctrl+F7 records, Ctrl+F10 the fill, Ctrl+F11/F12 slower/faster, Ctrl+F9 60/s."),
    row_centred("Run it with --help to see how to record, script or screen-save it."),
    row_centred("The picture is 640 x 480 pixels in the sixteen colours of the VGA palette."),
    row_centred("Thank you for watching."),
    kBlankRow,
    row_centred("Y quits to the desktop."),
    kBlankRow,
    kPromptLine,
};

// Every row of every screen filled: a short initialiser list would leave
// rows of NUL characters.
consteval bool all_rows_filled(const ScreenRows& rows) {
  // A TextRow left out of the list keeps its default characters, which are NUL and so below the
  // space. Bytes beyond ASCII fail as well: they compare below the space where char is signed and
  // above the tilde where it is not.
  for (const TextRow& r : rows)
    for (char c : r.chars)
      if (c < ' ' || c > '~') return false;
  return true;
}
// With 24 initialisers the 25th row would be all NUL and the build would stop here; a 26th is
// already refused by the array. Two rows that changed places would still pass.
static_assert(all_rows_filled(kOptionsRows));
static_assert(all_rows_filled(kExitRows));
static_assert(all_rows_filled(kClosingRows));

}  // namespace ml
