#pragma once
// SDL's key events in the terms of the PC keyboard table.
#include <SDL.h>

#include <cstdint>

#include "gfx/key_buffer.hpp"

namespace ml {

// SDL's modifier state as KeyModBits. AltGr counts as a shift of the
// layout, not as Alt.
uint8_t pc_mods(uint16_t sdl_mods);

// The character the layout puts on a key, from its SDL keycode; 0 when the
// key has none.
char32_t layout_char(SDL_Keycode key);

// Each character of a piece of UTF-8 text input into the buffer.
void push_text(const char* utf8, KeyBuffer& buffer);

}  // namespace ml
