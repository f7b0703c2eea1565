#pragma once
// How a desktop knows our windows for the program's own: the window class
// that docks and task bars match to the menu entry (its StartupWMClass, and
// on Wayland its name), and the program's icon on the window itself, which
// X window managers show without asking the menu entry.
struct SDL_Window;

namespace ml {

// The class every window opened from now on gets: the menu entry's id.
// Before SDL's video starts; a class the environment names already wins.
void name_window_class();

// Puts the program's icon on `window`.
void set_window_icon(SDL_Window* window);

}  // namespace ml
