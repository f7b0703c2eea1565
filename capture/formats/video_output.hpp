#pragma once
// Where a video's bytes go: a file written through FFmpeg's I/O with a
// buffer big enough for a whole fragment, flushed at each fragment's end.
// Each fragment then reaches the file in one write, under a box type
// readers skip until the whole of it is there.
#include <string>

struct AVIOContext;

namespace ml {

// Creates `path`; null with `err` set to the errno.
AVIOContext* open_video_output(const std::string& path, int& err);
// Writes out what is buffered and closes the file; 0 or the errno.
int close_video_output(AVIOContext*& output);

}  // namespace ml
