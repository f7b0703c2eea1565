#pragma once
// Keys a browser page leaves to the browser: reload, the address bar, zoom,
// find, history and developer tools all come with Ctrl or Alt held, or on
// F12, and the program has no use for any of them (no pattern key comes
// with Ctrl or Alt, and F12 is the one pattern key a browser needs more).
// The host's own keys (host_action) are decided before this.
#include <cstdint>

namespace ml {

// `usage` and `mods` as for pc_key_down.
bool browser_keeps(uint16_t usage, uint8_t mods);

}  // namespace ml
