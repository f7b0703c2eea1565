#pragma once
// The page's GIF recording: the native program's recorder, sampling what
// the canvas shows on the page's clock, writing into memory; the page
// offers the bytes as a download when the recording stops.
#include <cstdint>
#include <memory>
#include <vector>

namespace ml {

struct Frame;

class WebRecording {
 public:
  WebRecording();
  ~WebRecording();
  WebRecording(const WebRecording&) = delete;
  WebRecording& operator=(const WebRecording&) = delete;

  // Starts with `frame`, the picture shown at `now_ns`; false when this
  // build has no encoder.
  bool start(int samples_per_second, const Frame& frame, int64_t now_ns);
  bool active() const;
  // Every sample due by `now_ns` shows `frame`; call before it changes.
  void showing(const Frame& frame, int64_t now_ns);
  // Ends the recording with `frame` shown until `now_ns`; its file.
  const std::vector<uint8_t>& stop(const Frame& frame, int64_t now_ns);
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  struct Active;  // the recorder and its clock; null while not recording
  std::vector<uint8_t> bytes_;
  std::unique_ptr<Active> active_;
};

}  // namespace ml
