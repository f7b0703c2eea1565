/*
 * Composes the screen into a heap-allocated frame, with blinking text in its visible phase, and
 * writes it as a PNG.
 */
#include "capture/png/screenshot.hpp"

#include <memory>

#include "gfx/frame.hpp"
#include "capture/png/png_writer.hpp"

namespace ml {

bool save_screenshot(const Screen& screen, const std::string& path, std::string& error) {
  auto frame = std::make_unique<Frame>();
  compose_frame(screen, /*blink_visible=*/true, *frame);
  return write_png(*frame, path, error);
}

}  // namespace ml
