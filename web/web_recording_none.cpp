// A build without a GIF encoder: recording never starts, and the page's
// record control says that this build records no GIFs.
#include "web/web_recording.hpp"

namespace ml {

WebRecording::WebRecording() = default;
struct WebRecording::Active {};
WebRecording::~WebRecording() = default;
bool WebRecording::active() const { return false; }
bool WebRecording::start(int, const Frame&, int64_t) { return false; }
void WebRecording::showing(const Frame&, int64_t) {}
const std::vector<uint8_t>& WebRecording::stop(const Frame&, int64_t) { return bytes_; }

}  // namespace ml
