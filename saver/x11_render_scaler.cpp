/*
 * Uploads the changed parts of a frame into a server-side pixmap and has XRender scale them into
 * the window. create() makes the lasting resources and present() runs per frame: image_ draws and
 * sends the rectangles, then XRender either scales them straight into the window or goes through a
 * larger repeated pixmap. The factors last set on the two source pictures are remembered, so
 * transforms are sent only when the scale changes. release() puts everything back to zero, which
 * lets create() be called again.
 */
#include "saver/x11_render_scaler.hpp"

#include "present/layout.hpp"
#include "present/sharp_scale.hpp"

namespace ml {

bool X11RenderScaler::create(Display* display, Window window, Visual* visual, int depth) {
  release();
  int event_base = 0, error_base = 0;
  if (!XRenderQueryExtension(display, &event_base, &error_base)) return false;
  format_ = XRenderFindVisualFormat(display, visual);
  if (!format_) return false;
  display_ = display;
  window_ = window;
  depth_ = depth;
  // display_ is already set here, so if this fails a later release() still clears up.
  if (!image_.create(display, visual, depth, Frame::kWidth, Frame::kHeight)) return false;
  frame_pixmap_ = XCreatePixmap(display, window, Frame::kWidth, Frame::kHeight,
                                static_cast<unsigned>(depth));
  // Made on the pixmap because a GC only draws on drawables of the depth it was created for.
  gc_ = XCreateGC(display, frame_pixmap_, 0, nullptr);
  frame_ = XRenderCreatePicture(display, frame_pixmap_, format_, 0, nullptr);
  // Clipped by the window's children, as a GC draws.
  target_ = XRenderCreatePicture(display, window, format_, 0, nullptr);
  // Waits for the server to handle the requests above, so that their errors arrive while the
  // caller's trap is still set.
  XSync(display, False);
  return true;
}

void X11RenderScaler::release() {
  if (!display_) return;
  if (repeated_) XRenderFreePicture(display_, repeated_);
  if (repeated_pixmap_) XFreePixmap(display_, repeated_pixmap_);
  if (target_) XRenderFreePicture(display_, target_);
  if (frame_) XRenderFreePicture(display_, frame_);
  if (gc_) XFreeGC(display_, gc_);
  if (frame_pixmap_) XFreePixmap(display_, frame_pixmap_);
  image_.release();
  // Zero handles keep a second release() from freeing anything twice, and zero factors make the
  // first present() set transforms on the new pictures, since no real factor is 0.
  repeated_ = target_ = frame_ = 0;
  repeated_pixmap_ = frame_pixmap_ = 0;
  gc_ = nullptr;
  repeated_scale_ = 0;
  frame_factor_ = repeated_factor_ = 0;
  display_ = nullptr;
}

void X11RenderScaler::set_scale(Display* display, Picture picture, double factor,
                                const char* filter) {
  // Source pixel = destination pixel times `factor`.
  XTransform t{};
  t.matrix[0][0] = XDoubleToFixed(factor);
  t.matrix[1][1] = XDoubleToFixed(factor);
  t.matrix[2][2] = XDoubleToFixed(1);
  XRenderSetPictureTransform(display, picture, &t);
  XRenderSetPictureFilter(display, picture, filter, nullptr, 0);
}

bool X11RenderScaler::ensure_repeated(int scale) {
  // repeated_scale_ is 0 until the first build, so the first call creates the pixmap. A new pixmap
  // holds undefined pixels, so a present that changes the scale must repaint the whole frame.
  if (repeated_scale_ == scale) return true;
  if (repeated_) XRenderFreePicture(display_, repeated_);
  if (repeated_pixmap_) XFreePixmap(display_, repeated_pixmap_);
  repeated_pixmap_ = XCreatePixmap(display_, window_, static_cast<unsigned>(Frame::kWidth * scale),
                                   static_cast<unsigned>(Frame::kHeight * scale),
                                   static_cast<unsigned>(depth_));
  // Beyond its edges a pixel mixes with itself, as the sharp fill's taps
  // stop at the last pixel.
  XRenderPictureAttributes pad{};
  pad.repeat = RepeatPad;
  repeated_ = XRenderCreatePicture(display_, repeated_pixmap_, format_, CPRepeat, &pad);
  repeated_scale_ = scale;
  // The new picture has no transform yet; 0 forces present() to set one.
  repeated_factor_ = 0;
  return true;
}

void X11RenderScaler::present(const Frame& frame, const WindowPalette& pixels,
                              const FrameRegions& regions, const PixelRect& place,
                              Scaling scaling) {
  const int count = image_.draw_regions(frame, pixels, regions, painted_, {});
  for (int i = 0; i < count; ++i) image_.put_part(frame_pixmap_, gc_, 0, 0, painted_[i]);
  const PixelRect all{0, 0, place.width, place.height};
  const auto composite = [this, &place](Picture from, const PixelRect& out) {
    XRenderComposite(display_, PictOpSrc, from, None, target_, out.x, out.y, 0, 0,
                     place.x + out.x, place.y + out.y, static_cast<unsigned>(out.width),
                     static_cast<unsigned>(out.height));
  };
  if (scaling == Scaling::Integer) {
    // A place 1280 wide gives 640 / 1280 = 0.5, so window pixel 100 of the picture reads frame
    // pixel 50.
    const double factor = static_cast<double>(Frame::kWidth) / place.width;
    if (factor != frame_factor_) set_scale(display_, frame_, frame_factor_ = factor, "nearest");
    for (int i = 0; i < count; ++i) {
      const PixelRect out = regions.whole ? all : place_part(all, painted_[i]);
      if (!out.empty()) composite(frame_, out);
    }
    return;
  }
  const int s = sharp_prescale(place);
  ensure_repeated(s);
  const double up = 1.0 / s;
  // Both fills share frame_factor_ for frame_, which works because both use the nearest filter on
  // it.
  if (up != frame_factor_) set_scale(display_, frame_, frame_factor_ = up, "nearest");
  // With s = 3 and a place 1600 wide this is 1920 / 1600 = 1.2 repeated pixels for each window
  // pixel.
  const double down = static_cast<double>(Frame::kWidth * s) / place.width;
  if (down != repeated_factor_) set_scale(display_, repeated_, repeated_factor_ = down, "bilinear");
  for (int i = 0; i < count; ++i) {
    const PixelRect& p = painted_[i];
    XRenderComposite(display_, PictOpSrc, frame_, None, repeated_, p.x * s, p.y * s, 0, 0,
                     p.x * s, p.y * s, static_cast<unsigned>(p.width * s),
                     static_cast<unsigned>(p.height * s));
  }
  // A separate loop, because smoothing near one rectangle's edge may read repeated pixels of
  // another, which must be up to date first.
  for (int i = 0; i < count; ++i) {
    const PixelRect out = regions.whole ? all : sharp_reach(place.width, place.height, painted_[i]);
    if (!out.empty()) composite(repeated_, out);
  }
}

}  // namespace ml
