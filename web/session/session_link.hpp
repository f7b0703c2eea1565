#pragma once
// A session as a share link carries it: the seed, then each key as the
// ticks since the key before it and its character, in LEB128 varints (a
// keystroke mostly takes two or three bytes). The page compresses the bytes
// and writes them into the address's fragment.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "run/key_script.hpp"
#include "web/session/web_session.hpp"

namespace ml {

// The most bytes a link within the page's limits takes: the seed's three
// and, for each key, five for its ticks (the most a 32-bit varint takes)
// and one for its character.
inline constexpr std::size_t kMaxLinkBytes = 3 + kWebMaxKeys * 6;

std::vector<uint8_t> session_link_bytes(uint16_t seed, const std::vector<ScheduledKey>& keys);
// False with `error` saying why (in words that follow "This link cannot
// be replayed: ") on bytes no link could have carried, or a session beyond
// the page's limits.
bool parse_session_link(const std::vector<uint8_t>& bytes, uint16_t& seed,
                        std::vector<ScheduledKey>& keys, std::string& error);

}  // namespace ml
