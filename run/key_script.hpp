#pragma once
// Key scripts: "Enter @600 H @1200 Esc Y Y" — keys to type, and the ticks at
// whose start they arrive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/key_buffer.hpp"

namespace ml {

struct ScheduledKey {
  uint32_t tick;  // 0: delivered before the run starts
  uint8_t ch;
};

// Parses a script; on a bad token returns false with `error` naming it.
bool parse_key_script(std::string_view text, std::vector<ScheduledKey>& out,
                      std::string& error);

// The script that parses back to `keys`, in names where keys have them:
// "Enter @600 H @1201 F1 #0 #200".
std::string write_key_script(const std::vector<ScheduledKey>& keys);

// Hands scheduled keys to a keyboard buffer in script order.
class KeyFeeder {
 public:
  explicit KeyFeeder(std::vector<ScheduledKey> keys) : keys_(std::move(keys)) {}
  // Every pending key whose tick is `tick` or earlier.
  void deliver_due(uint32_t tick, KeyBuffer& buffer);
  // All keys of the smallest tick still pending; false when none are left.
  bool deliver_next_group(KeyBuffer& buffer);
  bool exhausted() const { return next_ == keys_.size(); }
  // The keys not yet handed over are never handed over.
  void drop_pending() { keys_.resize(next_); }
  std::size_t size() const { return keys_.size(); }
  // The keys handed over so far, in order.
  std::size_t delivered() const { return next_; }
  const ScheduledKey& key(std::size_t i) const { return keys_[i]; }

 private:
  std::vector<ScheduledKey> keys_;
  std::size_t next_ = 0;
};

}  // namespace ml
