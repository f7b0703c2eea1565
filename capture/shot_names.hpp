#pragma once
// Names for the window's Print Screen pictures and Ctrl+F7 recordings.
#include <ctime>
#include <string>

namespace ml {

// "moirelight-YYYYMMDD-HHMMSS.png" (local time) in `dir` (empty: the
// current directory), with "-2", "-3" ... added while a file of that name
// exists, so two pictures in one second both stay. `dir` is made if it is
// not there (its parent is not).
std::string next_shot_path(const std::string& dir, std::time_t when);

// The same for a recording: "moirelight-YYYYMMDD-HHMMSS.gif", or the
// `extension` given.
std::string next_recording_path(const std::string& dir, std::time_t when,
                                const char* extension = ".gif");

}  // namespace ml
