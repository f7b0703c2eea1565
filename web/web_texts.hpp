#pragma once
// The page's own lines on the title and closing screens: a browser tab has
// no desktop to quit to and no command line to ask for help.
#include "shell/host_texts.hpp"

namespace ml {

inline constexpr HostTexts kWebTexts = {
    "WEB EDITION",
    row_centred("MOIRELIGHT 1.0 - web edition - by the moirelight developers"),
    {row_centred("On this page: Alt+Enter full screen, Pause pauses, Ctrl+F5 or PrtSc a picture,"),
     row_centred("Ctrl+F7 a GIF, Alt+Z the fill, Ctrl+F11/F12 slower/faster, Ctrl+F9 60/s.")},
    row_centred("The buttons at the top share this run; Alt+K lists every key."),
    row_centred("Y ends the program; close the tab to leave."),
};

// The same for a screen touched rather than typed on, whose buttons stand
// above the picture or beside it.
inline constexpr HostTexts kWebTouchTexts = {
    kWebTexts.edition_line,
    kWebTexts.closing_heading,
    {row_centred("On this page the buttons pause, change the speed, save a picture,"),
     row_centred("record a GIF, change the size and share a link that replays this run.")},
    row_centred("Patterns shows every pattern; tap one to start it."),
    row_centred("Yes ends the program; close the tab to leave."),
};

}  // namespace ml
