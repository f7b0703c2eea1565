#pragma once
// The call trace of scripted runs: one line per graphics call, tick, key
// read, wait and exit. Off costs one pointer test per call.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ml {

class Trace {
 public:
  // Writes to `file` (not owned), buffered; flush() or the destructor
  // pushes the rest out.
  explicit Trace(std::FILE* file) : file_(file) { buffer_.reserve(kFlushAt + 256); }
  // Collects into `sink`, for tests.
  explicit Trace(std::string* sink) : sink_(sink) {}
  ~Trace() { flush(); }
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  void call(std::string_view name, std::initializer_list<long> args = {});
  void call_text(std::string_view name, std::initializer_list<long> args,
                 std::string_view text);
  void call_words(std::string_view name, std::string_view words);
  void tick(uint32_t n);
  void key(uint8_t ch);
  void wait(uint32_t ms);
  void exit(int status);

  bool flush();         // false when the file could not be written
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kFlushAt = 1 << 16;
  void begin(std::string_view name);
  void number(long v);
  void end();

  std::FILE* file_ = nullptr;
  std::string* sink_ = nullptr;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace ml
