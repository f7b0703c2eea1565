#pragma once
// Whether SDL's Wayland driver can open a window on the compositor the
// environment names. Some SDL builds crash on compositors that lack what
// they take for granted (a headless weston has no seat), so the question
// is asked in a child process, which alone can crash.
#include <string>

namespace ml {

// True when a child process started SDL's Wayland video and opened a
// hidden window; false with `why` ("it ended by Segmentation fault", "it
// failed: ...", "it did not answer") otherwise. Call before SDL starts.
bool wayland_serves(std::string& why);

}  // namespace ml
