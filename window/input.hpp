#pragma once
// SDL's key events in the terms of the PC keyboard table.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "gfx/key_buffer.hpp"
#include "keyboard/pc_keyboard.hpp"

namespace ml {

// SDL's modifier state as KeyModBits. AltGr counts as a shift of the
// layout, not as Alt.
uint8_t pc_mods(uint16_t sdl_mods);

// The character the layout puts on a key, from its SDL keycode; 0 when the
// key has none.
char32_t layout_char(SDL_Keycode key);

// The keystrokes of a piece of UTF-8 text input, one per character.
std::vector<PcKeystroke> text_keystrokes(const char* utf8);

}  // namespace ml
