#pragma once
// A session as a share link carries it: the seed, then each key as the
// ticks since the key before it and its character, in LEB128 varints (a
// keystroke mostly takes two or three bytes). The page compresses the bytes
// and writes them into the address's fragment.
//
// A run with patterns of its own adds 65536 to the seed, which a link
// without them never holds, and puts them between the seed and the keys:
// their count, then each as the length and the characters of KEY=WORDS.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "patterns/own_patterns.hpp"
#include "run/key_script.hpp"

namespace ml {

// Longer than any pattern's words, all 83 elements named one by one.
inline constexpr std::size_t kMaxLinkPatternBytes = 1024;

std::vector<uint8_t> session_link_bytes(uint16_t seed, const std::vector<ScheduledKey>& keys,
                                        const OwnPatterns& own_patterns = {});
// False with `error` saying why on bytes no link could have carried.
bool parse_session_link(const std::vector<uint8_t>& bytes, uint16_t& seed,
                        std::vector<ScheduledKey>& keys, OwnPatterns& own_patterns,
                        std::string& error);

}  // namespace ml
