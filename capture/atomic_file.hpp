#pragma once
// Output files that appear whole or not at all: written to a temporary file
// beside the target and renamed over it only when complete.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "capture/write_error.hpp"

namespace ml {

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();  // an uncommitted file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false with `error` naming `path`.
  bool open(const std::string& path, std::string& error);
  std::FILE* file() const { return file_; }
  // Flushes, closes and renames into place; false with `error` on failure,
  // in which case nothing is left behind.
  bool commit(std::string& error);
  void abandon();

 private:
  std::string path_;         // as given, for messages
  std::string target_;       // where it is renamed to: links followed
  std::string temp_path_;
  std::FILE* file_ = nullptr;
};

// Why writes to `file`, which failed earlier, fail: it tries once more.
// For a file that is to be abandoned.
int write_failure(std::FILE* file);

// Makes `signals` remove the temporary files of files not yet complete
// before they end the program, where they would end it (an ignored signal
// and a handler set before stay as they are). The entrance calls it once,
// before any file opens, with the signals no host of its own handles. On
// Windows the console's Ctrl+C, Ctrl+Break and closing do it, whatever
// the list.
void remove_partial_files_on(std::initializer_list<int> signals);

// Checks early that `path` can be created, so a long run does not end in a
// failed write. False with a message naming the file.
bool check_writable(const std::string& path, std::string& error);

}  // namespace ml
