/*
 * Builds each trace line piece by piece, the name first, then the numbers and any text, and ends
 * it with a newline. Lines go straight into the sink when there is one, otherwise into a buffer
 * that is written to the file in large blocks.
 */
#include "gfx/trace.hpp"

#include <charconv>

namespace ml {

void Trace::begin(std::string_view name) {
  std::string& out = sink_ ? *sink_ : buffer_;
  out.append(name);
}

void Trace::number(long v) {
  std::string& out = sink_ ? *sink_ : buffer_;
  // A 64-bit long takes at most 20 characters with its sign, so to_chars always has room.
  char digits[24];
  auto res = std::to_chars(digits, digits + sizeof digits, v);
  out.push_back(' ');
  out.append(digits, res.ptr);
}

void Trace::end() {
  if (sink_) {
    sink_->push_back('\n');
    return;
  }
  buffer_.push_back('\n');
  if (buffer_.size() >= kFlushAt) flush();
}

void Trace::call(std::string_view name, std::initializer_list<long> args) {
  begin(name);
  for (long a : args) number(a);
  end();
}

void Trace::call_text(std::string_view name, std::initializer_list<long> args,
                      std::string_view text) {
  begin(name);
  for (long a : args) number(a);
  std::string& out = sink_ ? *sink_ : buffer_;
  out.append(" \"");
  for (char c : text) {
    // Escaped so that a quote inside the text cannot pass for the closing one: a"b is written as
    // "a\"b".
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  end();
}

void Trace::call_words(std::string_view name, std::string_view words) {
  begin(name);
  std::string& out = sink_ ? *sink_ : buffer_;
  out.push_back(' ');
  out.append(words);
  end();
}

void Trace::tick(uint32_t n) { call("tick", {static_cast<long>(n)}); }
void Trace::key(uint8_t ch) { call("key", {static_cast<long>(ch)}); }
void Trace::wait(uint32_t ms) { call("wait", {static_cast<long>(ms)}); }
void Trace::exit(int status) { call("exit", {static_cast<long>(status)}); }

bool Trace::flush() {
  if (!file_ || buffer_.empty()) return !failed_;
  // After one failed write nothing more is written, but the buffer is still emptied, so a long run
  // does not pile up lines in memory.
  if (!failed_) {
    std::size_t n = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    if (n != buffer_.size() || std::fflush(file_) != 0) failed_ = true;
  }
  buffer_.clear();
  return !failed_;
}

}  // namespace ml
