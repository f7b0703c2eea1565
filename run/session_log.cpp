#include "run/session_log.hpp"

#include <cstdlib>
#include <sstream>

namespace ml {

void SessionLog::add(uint32_t tick, uint8_t ch) { keys_.push_back({tick, ch}); }

void SessionLog::add_pair(uint32_t tick, uint8_t lead, uint8_t scan) {
  keys_.push_back({tick, lead});
  keys_.push_back({tick, scan});
}

std::string SessionLog::script() const { return write_key_script(keys_); }

std::string session_file_text(uint16_t seed, const std::string& script) {
  return "seed " + std::to_string(seed) + "\nkeys " + script + "\n";
}

bool parse_session_file(const std::string& text, uint16_t& seed, std::string& script,
                        std::string& error) {
  std::istringstream in(text);
  std::string seed_line, keys_line;
  std::getline(in, seed_line);
  std::getline(in, keys_line);
  const auto number = seed_line.substr(seed_line.find(' ') + 1);
  char* end = nullptr;
  const unsigned long value = std::strtoul(number.c_str(), &end, 10);
  if (seed_line.rfind("seed ", 0) != 0 || number.empty() || *end != '\0' || value > 65535 ||
      number[0] < '0' || number[0] > '9') {
    error = "the first line is not 'seed N' (N from 0 to 65535)";
    return false;
  }
  if (keys_line.rfind("keys", 0) != 0 || (keys_line.size() > 4 && keys_line[4] != ' ')) {
    error = "the second line is not 'keys SCRIPT'";
    return false;
  }
  seed = static_cast<uint16_t>(value);
  script = keys_line.size() > 5 ? keys_line.substr(5) : "";
  return true;
}

}  // namespace ml
