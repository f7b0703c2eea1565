#pragma once
// A session as a share link carries it: the seed, then each key as the
// ticks since the key before it and its character, in LEB128 varints (a
// keystroke mostly takes two or three bytes). The page compresses the bytes
// and writes them into the address's fragment.
#include <cstdint>
#include <string>
#include <vector>

#include "run/key_script.hpp"

namespace ml {

std::vector<uint8_t> session_link_bytes(uint16_t seed, const std::vector<ScheduledKey>& keys);
// False with `error` saying why on bytes no link could have carried.
bool parse_session_link(const std::vector<uint8_t>& bytes, uint16_t& seed,
                        std::vector<ScheduledKey>& keys, std::string& error);

}  // namespace ml
