#pragma once
// Where a recording's bytes go, whatever they encode (a GIF or a WebP
// being written): a file, or memory for the page and the tests. Writes are
// positioned, so a frame can be laid down behind the trailer and a delay
// rewritten in place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ml {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // 0, or the errno of a failed or short write.
  virtual int write_at(uint64_t offset, const uint8_t* data, std::size_t size) = 0;
  // Best effort: drops whatever lies past `size`.
  virtual void truncate(uint64_t size) = 0;
};

// A file created (or emptied) at `path`; null with `error` naming it. In
// the formats room (capture/formats/), with the encoders that write files.
std::unique_ptr<ByteSink> open_file_sink(const std::string& path, std::string& error);

}  // namespace ml
