#pragma once
// Runs of one pattern away from the visible run: the picture a pattern
// key draws a number of ticks after the title screen's Enter and the key,
// as the picker and the composer show it.
#include <cstdint>
#include <memory>
#include <string>

#include "patterns/own_patterns.hpp"
#include "web/session/web_session.hpp"

namespace ml {

// The key script that leaves the title screen and then presses the
// pattern key at `key` (its position in the key table) a tick later.
std::string pattern_key_script(int key);

// A scripted run of seed 1 through `ticks` ticks after the key at `key`
// is pressed, with `own` in place of the rows; its picture, shrunk by
// `shrink` (1, 2, 4 or 8), as RGBA in `out`. False when the run cannot be
// had.
bool pattern_picture(int key, const OwnPatterns& own, uint32_t ticks, int shrink,
                     WebSession::Clock clock, uint8_t* out);

// A paced run of the same, for a picture that moves: ready to advance.
std::unique_ptr<WebSession> pattern_run(int key, const OwnPatterns& own,
                                        WebSession::Clock clock);

}  // namespace ml
