#pragma once
// SDL's video, started once for the whole run by whoever opens windows
// (the window host, the stand-alone screensaver) and quit when its owner
// goes, after every window of the run is closed.
#include <SDL.h>

#include <cstdint>
#include <string>

namespace ml {

class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Starts SDL's video on the desktop the environment names; false with
  // `error` when there is none. Hints SDL reads as it starts are set before.
  bool start(std::string& error);
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

// The next event, waiting for it `wait_ns` at most (a second at most, to
// millisecond steps rounded up); false when none came.
bool wait_sdl_event(SDL_Event& event, int64_t wait_ns);

}  // namespace ml
