/*
 * Finds the pixel value of each of the 16 palette colours in an X window, then paints frames there
 * with the rest of the window filled in colour 0. open() must succeed before anything else is
 * called. After that take_events() only notes what the server reported, in the size,
 * borders_stale_ and gone_, and present() acts on those notes. Failed requests are reported late,
 * so open() and take_events() ask the error trap at points of their own choosing.
 */
#include "x11/x11_window_picture.hpp"

#include <bit>
#include <cstdio>

#include "gfx/vga_palette.hpp"
#include "present/layout.hpp"

namespace ml {

namespace {

std::string hex_id(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", id);
  return text;
}

// An 8-bit channel value scaled to the bits of `mask`.
uint32_t channel_bits(uint8_t value, unsigned long mask) {
  // A mask without bits has no lowest set bit, and the shift below would be as wide as the type,
  // which is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint32_t top = static_cast<uint32_t>(mask >> shift);
  // Adding 127 rounds to the nearest step: with mask 0xf800, shift is 11 and top 31, so 128 gives
  // 4095 / 255 = 16, placed as 0x8000.
  return static_cast<uint32_t>((value * top + 127) / 255) << shift;
}

}  // namespace

bool X11WindowPicture::open(const char* display_name, uint32_t window_id, std::string& error) {
  display_.reset(XOpenDisplay(display_name));
  if (!display_) {
    const char* name = XDisplayName(display_name);
    error = std::string("cannot open the X display ") + (*name ? name : "(DISPLAY is not set)");
    return false;
  }
  Display* const display = display_.get();
  // Must be set before the first request naming the window: Xlib's default handler ends the
  // process on a bad id.
  errors_ = std::make_unique<X11ErrorTrap>();
  window_ = window_id ? window_id : DefaultRootWindow(display);
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window_, &a)) {
    error = "no window " + hex_id(window_id) + " on display " + DisplayString(display);
    return false;
  }
  visual_ = a.visual;
  depth_ = a.depth;
  // Colours mix where pixels are made of channels, not a colour map's cells.
  if (visual_->c_class == TrueColor || visual_->c_class == DirectColor)
    how_.masks = {static_cast<uint32_t>(visual_->red_mask),
                  static_cast<uint32_t>(visual_->green_mask),
                  static_cast<uint32_t>(visual_->blue_mask)};
  width_ = a.width;
  height_ = a.height;
  // Only what X tells every client that asks; the owner keeps the input.
  XSelectInput(display, window_, StructureNotifyMask | ExposureMask);

  const Colormap colours = a.colormap ? a.colormap : DefaultColormapOfScreen(a.screen);
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    if (visual_->c_class == DirectColor) {
      // Its colour map's cells are its owner's to fill (SDL fills them
      // with straight ramps): each channel's value stands in its bits.
      pixels_[i] = channel_bits(c.r, visual_->red_mask) | channel_bits(c.g, visual_->green_mask) |
                   channel_bits(c.b, visual_->blue_mask);
      continue;
    }
    XColor x{};
    // Times 257 stretches 8 bits over X's 16 exactly: 255 becomes 65535, 128 becomes 0x8080.
    x.red = static_cast<unsigned short>(c.r * 257);
    x.green = static_cast<unsigned short>(c.g * 257);
    x.blue = static_cast<unsigned short>(c.b * 257);
    if (!XAllocColor(display, colours, &x)) {
      error = "cannot have the 16 colours in window " + hex_id(window_id);
      return false;
    }
    // XAllocColor has written the cell it granted into x.pixel.
    pixels_[i] = static_cast<uint32_t>(x.pixel);
  }
  gc_ = X11GcPtr(XCreateGC(display, window_, 0, nullptr), X11GcFree{display});
  XSetForeground(display, gc_.get(), pixels_[0]);
  XSetGraphicsExposures(display, gc_.get(), False);
  // Requests are buffered and their errors come back later; this round trip brings them in before
  // take() looks.
  XSync(display, False);
  if (X11ErrorTrap::take() != 0) {
    error = "cannot draw in window " + hex_id(window_id);
    return false;
  }
  return true;
}

bool X11WindowPicture::take_events() {
  Display* const display = display_.get();
  bool redraw = false;
  // XPending counts what has arrived without blocking, so XNextEvent has an event ready.
  while (XPending(display)) {
    XEvent e;
    XNextEvent(display, &e);
    if (image_.take_read_event(e)) continue;
    switch (e.type) {
      case ConfigureNotify:
        if (e.xconfigure.window != window_) break;
        // A move alone sends ConfigureNotify too, and needs no repaint.
        if (e.xconfigure.width != width_ || e.xconfigure.height != height_) {
          width_ = e.xconfigure.width;
          height_ = e.xconfigure.height;
          borders_stale_ = redraw = true;
        }
        break;
      case Expose:
        // Exposed rectangles come in a run, counted down as 2, 1, 0; one full repaint after the
        // last serves them all.
        if (e.xexpose.window == window_ && e.xexpose.count == 0) borders_stale_ = redraw = true;
        break;
      case DestroyNotify:
        if (e.xdestroywindow.window == window_) gone_ = true;
        break;
      default: break;
    }
  }
  if (X11ErrorTrap::take() != 0) {
    // Most likely the window went away before its DestroyNotify came.
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window_, &a)) gone_ = true;
    // Clears the error a failed query raises itself, so the next call does not meet it.
    X11ErrorTrap::take();
  }
  return redraw;
}

// Top and bottom span the window and the sides only the picture's height, so no strips overlap. A
// 1440x1080 picture at x = 240 in a 1920x1080 window leaves two 240-wide sides; the empty strips
// are dropped.
void X11WindowPicture::fill_borders(int x, int y, int w, int h) {
  XRectangle borders[4];
  int n = 0;
  const auto add = [&](int bx, int by, int bw, int bh) {
    if (bw > 0 && bh > 0)
      borders[n++] = {static_cast<short>(bx), static_cast<short>(by),
                      static_cast<unsigned short>(bw), static_cast<unsigned short>(bh)};
  };
  add(0, 0, width_, y);
  add(0, y + h, width_, height_ - y - h);
  add(0, y, x, h);
  add(x + w, y, width_ - x - w, h);
  if (n) XFillRectangles(display_.get(), window_, gc_.get(), borders, n);
}

void X11WindowPicture::present(const Frame& frame, const ScalingChoice& choice) {
  if (gone_) return;
  const Scaling scaling = choice.for_output(width_, height_);
  if (scaling != how_.scaling) {
    how_.scaling = scaling;
    borders_stale_ = true;  // the picture's place moves too
  }
  const PixelRect r = frame_rect(scaling, width_, height_);
  if (r.empty()) return;
  if (!image_.fits(r.width, r.height)) {
    if (!image_.create(display_.get(), visual_, depth_, r.width, r.height)) return;
    // A new image holds nothing of earlier frames, so the next regions must cover it whole.
    shown_.forget();
  }
  if (borders_stale_) {
    fill_borders(r.x, r.y, r.width, r.height);
    borders_stale_ = false;
    shown_.forget();
  }
  const FrameRegions& regions = shown_.show(frame, r.width, r.height);
  // Before drawing, since the server may still be reading the same memory.
  image_.wait_until_read();
  const int count = image_.draw_regions(frame, pixels_, regions, painted_, how_);
  for (int i = 0; i < count; ++i)
    image_.put_part(window_, gc_.get(), r.x, r.y, painted_[static_cast<std::size_t>(i)],
                    i == count - 1);
  // Sends the buffered requests now without waiting for an answer.
  XFlush(display_.get());
}

}  // namespace ml
