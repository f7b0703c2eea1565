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

#include "patterns/key_table.hpp"
#include "patterns/own_patterns.hpp"
#include "run/key_script.hpp"
#include "web/session/web_session.hpp"

namespace ml {

// Longer than any pattern's words, all 83 elements named one by one.
inline constexpr std::size_t kMaxLinkPatternBytes = 1024;

// The most bytes a link within the page's limits takes: the seed's three;
// the patterns' count and, for each key's, two for its length and its
// words; and, for each key, five for its ticks (the most a 32-bit varint
// takes) and one for its character.
inline constexpr std::size_t kMaxLinkBytes =
    3 + 1 + static_cast<std::size_t>(kPatternKeyCount) * (2 + kMaxLinkPatternBytes) +
    kWebMaxKeys * 6;

std::vector<uint8_t> session_link_bytes(uint16_t seed, const std::vector<ScheduledKey>& keys,
                                        const OwnPatterns& own_patterns = {});
// False with `error` saying why (in words that follow "This link cannot
// be replayed: ") on bytes no link could have carried, or a session beyond
// the page's limits.
bool parse_session_link(const std::vector<uint8_t>& bytes, uint16_t& seed,
                        std::vector<ScheduledKey>& keys, OwnPatterns& own_patterns,
                        std::string& error);

}  // namespace ml
