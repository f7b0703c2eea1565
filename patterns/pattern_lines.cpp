#include "patterns/pattern_lines.hpp"

#include "patterns/pattern_words.hpp"

namespace ml {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The line without its comment and the blanks around it. Words never hold
// '#', so a '#' after a blank starts a comment; so does one that starts the
// line, unless it is the key '#' itself ("#=...").
std::string_view without_comment(std::string_view line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  if (line.starts_with('#') && !line.starts_with("#=")) return {};
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '#' && is_blank(line[i - 1])) {
      line = line.substr(0, i);
      break;
    }
  }
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

bool parse_patterns_text(std::string_view text, OwnPatterns& own, std::string& error) {
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = without_comment(line);
    if (line.empty()) continue;
    PatternBinding b;
    std::string why;
    if (parse_pattern_binding(line, b, why) && !own.bind(b.key, b.requests))
      why = "a second pattern for the key " + pattern_key_name(b.key);
    if (!why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}

std::string patterns_text(const OwnPatterns& own) {
  std::string text;
  for (int key = 0; key < kPatternKeyCount; ++key)
    if (const PatternRequests* r = own.find(key)) text += pattern_binding_text(key, *r) + '\n';
  return text;
}

}  // namespace ml
