#pragma once
// The lines whose wording belongs to the host the program runs in rather
// than to the program: the title screen's edition line and the closing
// screen's heading, the host's own keys, its hint on where to learn more,
// and how it quits.
// Every host shows the desktop's unless it chooses its own.
#include <string_view>

#include "shell/screen_texts.hpp"
#include "shell/text_row.hpp"

namespace ml {

struct HostTexts {
  std::string_view edition_line;  // stroke text, centred on the title screen
  TextRow closing_heading;        // closing screen, row 1
  TextRow closing_keys[2];        // rows 17 and 18
  TextRow closing_learn_more;     // row 19
  TextRow closing_quit;           // row 23
};

inline constexpr HostTexts kDesktopTexts = {kEditionLine,
                                            kClosingRows[0],
                                            {kClosingRows[16], kClosingRows[17]},
                                            kClosingRows[18],
                                            kClosingRows[22]};

}  // namespace ml
