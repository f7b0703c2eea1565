/*
 * Holds the scaled picture as an XImage, in memory shared with the X server where that works and
 * in a buffer of its own otherwise. create chooses between the two, draw_regions paints the
 * changed parts and reports their rectangles, and put_part sends one to a drawable. Some shared
 * puts ask the server for a completion event; being_read_ says that one is outstanding, and
 * take_read_event or wait_until_read clears it.
 */
#include "x11/x11_frame_image.hpp"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <memory>

#include "present/layout.hpp"
#include "x11/x11_errors.hpp"

namespace ml {

namespace {

// The pixel sizes scale_frame writes directly; others go through XPutPixel.
int direct_bytes_per_pixel(const XImage* image) {
  switch (image->bits_per_pixel) {
    case 8: return 1;
    case 16: return 2;
    case 32: return 4;
    default: return 0;
  }
}

}  // namespace

// Needs an X11ErrorTrap in force, since a refused attach comes back as an X error. A false return
// leaves shared_ and image_ untouched, so create can go on to the plain image.
bool X11FrameImage::create_shared(Visual* visual, int depth, int w, int h) {
  if (!XShmQueryExtension(display_)) return false;
  // On the heap because the image keeps a pointer to it, which XShmPutImage follows later: it must
  // neither move nor go before the last put.
  auto shm = std::make_unique<XShmSegmentInfo>();
  X11ImagePtr image(XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap,
                                    nullptr, shm.get(), static_cast<unsigned>(w),
                                    static_cast<unsigned>(h)));
  if (!image) return false;
  shm->shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * h,
                      IPC_CREAT | 0600);
  if (shm->shmid < 0) return false;
  bool attached = false;
  void* addr = shmat(shm->shmid, nullptr, 0);
  if (addr != reinterpret_cast<void*>(-1)) {
    shm->shmaddr = image->data = static_cast<char*>(addr);
    shm->readOnly = False;
    XShmAttach(display_, shm.get());
    // The attach is only queued until now; the sync sends it and waits, so an error it caused has
    // been noted before take looks.
    XSync(display_, False);
    attached = X11ErrorTrap::take() == 0;  // a server elsewhere cannot attach
    if (!attached) shmdt(addr);
  }
  // Gone once both sides have let go, however the program ends.
  shmctl(shm->shmid, IPC_RMID, nullptr);
  if (!attached) return false;
  shared_ = X11SharedSegmentPtr(shm.release(), X11SharedDetach{display_});
  image_ = std::move(image);
  // The server hands out extension event numbers at run time, so the type has to be worked out for
  // each display.
  read_event_ = XShmGetEventBase(display_) + ShmCompletion;
  being_read_ = false;
  presents_ = 0;
  return true;
}

bool X11FrameImage::take_read_event(const XEvent& e) {
  if (!shared_ || e.type != read_event_) return false;
  // A completion for another segment, such as one released by an earlier create, is still consumed
  // but says nothing about this one.
  if (reinterpret_cast<const XShmCompletionEvent&>(e).shmseg == shared_->shmseg)
    being_read_ = false;
  return true;
}

namespace {

Bool is_event_of_type(Display*, XEvent* event, XPointer type) {
  return event->type == *reinterpret_cast<const int*>(type);
}

}  // namespace

void X11FrameImage::wait_until_read() {
  if (!being_read_) return;
  XEvent e;
  // Reads what has already arrived without asking the server anything, so a completion that is
  // there saves the round trip below.
  XEventsQueued(display_, QueuedAfterReading);
  while (being_read_ &&
         XCheckIfEvent(display_, &e, is_event_of_type, reinterpret_cast<XPointer>(&read_event_)))
    take_read_event(e);
  if (!being_read_) return;
  // Not read yet, or never to be (a put to a window that went away has no
  // word): once the server has answered, it has done with every put.
  XSync(display_, False);
  // Completions still queued are dropped, or an old one could later clear being_read_ while a
  // newer put is being read.
  while (XCheckIfEvent(display_, &e, is_event_of_type, reinterpret_cast<XPointer>(&read_event_))) {
  }
  being_read_ = false;
}

bool X11FrameImage::create(Display* display, Visual* visual, int depth, int w, int h) {
  release();
  display_ = display;
  if (create_shared(visual, depth, w, h)) return true;
  // A line length of 0 lets Xlib work it out, padded to 32 bits: 641 pixels of 8 bits take 644
  // bytes.
  image_.reset(XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                            static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0));
  if (!image_) return false;
  // Pixels in our byte order; Xlib swaps them for a server that differs.
  image_->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  // Xlib picks its pixel routines by the image's layout, so this has to follow the change of byte
  // order.
  XInitImage(image_.get());
  own_data_.assign(static_cast<std::size_t>(image_->bytes_per_line) * h, 0);
  // The image points into the vector, which must not be resized while the image is in use.
  image_->data = own_data_.data();
  return true;
}

void X11FrameImage::release() {
  shared_.reset();
  image_.reset();
  own_data_.clear();
}

void X11FrameImage::draw_part(const Frame& frame, const WindowPalette& pixels,
                              const PixelRect& part) {
  const int w = image_->width, h = image_->height;
  auto* data = reinterpret_cast<uint8_t*>(image_->data);
  const auto pitch = static_cast<std::size_t>(image_->bytes_per_line);
  if (const int bytes = direct_bytes_per_pixel(image_.get())) {
    scale_frame_part(frame, w, h, part, pixels, bytes, data, pitch);
    return;
  }
  WindowPalette identity{};
  // With this palette the scaler writes colour numbers 0 to 15, one byte each; the loop below
  // turns them into pixel values, and XPutPixel packs those at sizes such as 24 bits.
  for (uint32_t i = 0; i < 16; ++i) identity[i] = i;
  // As large as the whole image, not the part, because the part is addressed from the image's
  // origin.
  indices_.resize(static_cast<std::size_t>(w) * h);
  scale_frame_part(frame, w, h, part, identity, 1, indices_.data(), static_cast<std::size_t>(w));
  for (int y = part.y; y < part.y + part.height; ++y)
    for (int x = part.x; x < part.x + part.width; ++x)
      XPutPixel(image_.get(), x, y, pixels[indices_[static_cast<std::size_t>(y) * w + x]]);
}

int X11FrameImage::draw_regions(const Frame& frame, const WindowPalette& pixels,
                                const FrameRegions& regions, PaintedRects& painted,
                                const PictureScaling& how) {
  if (const int bytes = direct_bytes_per_pixel(image_.get()))
    return scale_frame_regions(frame, regions, image_->width, image_->height, pixels, bytes,
                               reinterpret_cast<uint8_t*>(image_->data),
                               static_cast<std::size_t>(image_->bytes_per_line), painted, how);
  // Pixels of other sizes are put one at a time, from the frame's colours
  // unmixed.
  const PixelRect all{0, 0, image_->width, image_->height};
  if (regions.whole) {
    draw_part(frame, pixels, all);
    painted[0] = all;
    return 1;
  }
  int count = 0;
  for (int i = 0; i < regions.count; ++i) {
    const PixelRect part = place_part(all, regions.rects[static_cast<std::size_t>(i)]);
    // A part that comes out empty is left out, so `painted` has no gaps and the count may be lower
    // than the number of regions.
    if (part.empty()) continue;
    draw_part(frame, pixels, part);
    painted[static_cast<std::size_t>(count++)] = part;
  }
  return count;
}

void X11FrameImage::put_part(Drawable drawable, GC gc, int x, int y, const PixelRect& part,
                             bool last) {
  const auto w = static_cast<unsigned>(part.width), h = static_cast<unsigned>(part.height);
  if (shared_) {
    // Only the last part of a present is counted and may ask: the server handles requests in
    // order, so its completion covers the parts before it. Counts 0, kAskEvery, twice kAskEvery
    // and so on ask, which includes the first present after create_shared.
    const bool ask = last && presents_++ % kAskEvery == 0;
    XShmPutImage(display_, drawable, gc, image_.get(), part.x, part.y, x + part.x, y + part.y, w, h,
                 ask ? True : False);
    // A put that does not ask must leave an earlier outstanding request standing.
    being_read_ = being_read_ || ask;
  } else {
    // XPutImage copies the pixels into the request, so the buffer can be drawn over at once and
    // being_read_ is not needed.
    XPutImage(display_, drawable, gc, image_.get(), part.x, part.y, x + part.x, y + part.y, w, h);
  }
}

}  // namespace ml
