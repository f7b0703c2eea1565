/*
 * Turns patterns that people write into requests, and requests back into words.
 * parse_pattern_binding() splits off the key, parse_words() cuts the rest at blanks, and
 * parse_word() adds each word to one shared PatternRequests, whose nonzero fields also reveal a
 * repeat. pattern_words() goes the other way, and kSettings serves both directions. Parsing stops
 * at the first bad word, and the output may by then hold the words before it, so callers must go
 * by the returned bool.
 */
#include "patterns/pattern_words.hpp"

#include <array>

#include "patterns/key_names.hpp"
#include "patterns/printable_text.hpp"

namespace ml {

namespace {

struct ElementName {
  char letter;  // 'E' or 'X'
  int number;
};

// "E10", "x3": a letter and a number without leading zeros.
bool element_name(std::string_view s, ElementName& out) {
  // At most three digits follow the letter, so the number stays below 1000 and cannot overflow.
  // E100 passes here and is refused by catalogue_index().
  if (s.size() < 2 || s.size() > 4) return false;
  const char letter = ascii_lower(s[0]) == 'e' ? 'E' : ascii_lower(s[0]) == 'x' ? 'X' : 0;
  // A lone zero passes, so E0 is reported as no such element, while E01 is not taken for an
  // element name at all.
  if (!letter || (s[1] == '0' && s.size() > 2)) return false;
  int n = 0;
  for (char c : s.substr(1)) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  out = {letter, n};
  return true;
}

// Catalogue index, or -1 for E0 and numbers past the last.
int catalogue_index(ElementName e) {
  if (e.letter == 'E') return e.number >= 1 && e.number <= 75 ? cat_e(e.number) : -1;
  return e.number >= 1 && e.number <= 8 ? cat_x(e.number) : -1;
}

// `field` points to a member of PatternRequests, so one loop can read or write whichever setting a
// word names. No `values` may contain 0, because a field of 0 means the setting was not given.
struct Setting {
  std::string_view name;
  std::string_view values;  // each a single digit
  const char* rule;
  uint8_t PatternRequests::*field;
};

constexpr std::array<Setting, 3> kSettings = {{
    {"style", "23456", "style is 2 to 6", &PatternRequests::line_style},
    {"e44", "124", "e44 is 1, 2 or 4", &PatternRequests::e44_step},
    {"x3", "1248", "x3 is 1, 2, 4 or 8", &PatternRequests::x3_step},
}};

// One word into `out`; false with `why` saying what is wrong with it.
bool parse_word(std::string_view word, PatternRequests& out, std::string& why) {
  // An '=' makes the word a setting, whatever else it holds, so this test comes before the colour
  // and range parsing.
  if (const std::size_t eq = word.find('='); eq != std::string_view::npos) {
    for (const Setting& s : kSettings) {
      if (!same_ignoring_case(word.substr(0, eq), s.name)) continue;
      const std::string_view value = word.substr(eq + 1);
      if (value.size() != 1 || s.values.find(value[0]) == std::string_view::npos) {
        why = s.rule;
        return false;
      }
      if (out.*s.field != 0) {
        why = std::string(s.name) + " is set twice";
        return false;
      }
      out.*s.field = static_cast<uint8_t>(value[0] - '0');
      return true;
    }
    why = "the settings are style=, e44= and x3=";
    return false;
  }

  std::string_view names = word;
  uint8_t value = 2;
  if (const std::size_t colon = word.find(':'); colon != std::string_view::npos) {
    if (!same_ignoring_case(word.substr(colon + 1), "black")) {
      why = "the only colour word is :black";
      return false;
    }
    names = word.substr(0, colon);
    value = 1;
  }
  const std::size_t dash = names.find('-');
  ElementName first{}, last{};
  // Without a dash, substr(0, npos) is the whole name. Both ends of a range need their letter:
  // E10-16 fails here.
  if (!element_name(names.substr(0, dash), first) ||
      (dash != std::string_view::npos && !element_name(names.substr(dash + 1), last))) {
    why = "not an element (E1-E75, X1-X8), a range (E10-E16) or a setting (style=, e44=, x3=)";
    return false;
  }
  if (dash == std::string_view::npos) last = first;
  // Both ends are checked before the loop below, so it asks for the index of existing elements
  // alone.
  if (catalogue_index(first) < 0 || catalogue_index(last) < 0) {
    why = "no such element: the elements are E1-E75 and X1-X8";
    return false;
  }
  if (first.letter != last.letter) {
    why = "a range stays within one letter";
    return false;
  }
  if (last.number < first.number) {
    why = "a range runs from the lower number to the higher";
    return false;
  }
  for (int n = first.number; n <= last.number; ++n) {
    const auto cat = static_cast<std::size_t>(first.letter == 'E' ? cat_e(n) : cat_x(n));
    // A repeat is refused even when the two forms differ: "E10-E16 E12:black" fails at E12 instead
    // of letting the later word win.
    if (out.element[cat] != 0) {
      why = element_word(static_cast<int>(cat)) + " is named twice";
      return false;
    }
    // Without a colour mode both forms just switch the element on; the
    // keys write 1 for those.
    out.element[cat] = has_colour_mode(static_cast<int>(cat)) ? value : 1;
  }
  return true;
}

bool is_space(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string element_word(int cat) {
  std::string text(1, is_x_element(cat) ? 'X' : 'E');
  // X elements are numbered from the index of the first one: that index gives X1 and the next
  // gives X2.
  return text += std::to_string(is_x_element(cat) ? cat - cat_x(1) + 1 : pool_number(cat));
}

int pattern_key_named(std::string_view name) {
  if (name.size() == 1) {
    // The cast keeps bytes above 127 from turning negative where char is signed. A blank is
    // outside the range and has to be written as Space.
    const auto c = static_cast<unsigned char>(name[0]);
    return c >= 33 && c <= 126 ? pattern_key_index(false, c) : -1;
  }
  const NamedKey* k = named_key(name);  // Esc, Tab, F1...: no pattern key
  return k ? pattern_key_index(k->extended, k->extended ? k->scan : k->lead) : -1;
}

// `key` must be a valid position. Named keys are searched first, so codes 32 and 13 come out as
// Space and Enter; what is left for the last line is the printable characters 33 to 126.
std::string pattern_key_name(int key) {
  const PatternKeyRow& row = pattern_key_rows()[static_cast<std::size_t>(key)];
  for (const NamedKey& k : kNamedKeys)
    if (k.extended == row.extended && (k.extended ? k.scan : k.lead) == row.code)
      return std::string(k.name);
  return std::string(1, static_cast<char>(row.code));
}

namespace {

// `whole` is what a message quotes when no word is at fault.
bool parse_words(std::string_view words, std::string_view whole, PatternRequests& out,
                 std::string& error) {
  // Clearing first keeps requests left from an earlier parse from being reported as named twice.
  out = {};
  std::size_t i = 0;
  while (i < words.size()) {
    if (is_space(words[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < words.size() && !is_space(words[end])) ++end;
    const std::string_view word = words.substr(i, end - i);
    std::string why;
    if (!parse_word(word, out, why)) {
      error = quoted_word(word) + ": " + why;
      return false;
    }
    i = end;
  }
  // Settings alone make no pattern: "H=style=5" parses word by word and is refused here. Index 0
  // is skipped because elements start at 1.
  for (int cat = 1; cat < kElementCount; ++cat)
    if (out.element[cat] != 0) return true;
  error = quoted_word(whole) + ": names no element; a pattern has at least one of E1-E75, X1-X8";
  return false;
}

}  // namespace

bool parse_pattern_words(std::string_view words, PatternRequests& out, std::string& error) {
  return parse_words(words, words, out, error);
}

std::string pattern_words(const PatternRequests& requests) {
  std::string out;
  const auto add = [&out](const std::string& word) {
    if (!out.empty()) out += ' ';
    out += word;
  };
  // Coloured first, then black, as the key table lists them; a run of
  // three or more numbers of one letter is written as a range.
  for (const bool coloured : {true, false}) {
    const auto wanted = [&](int cat) {
      const uint8_t r = requests.element[static_cast<std::size_t>(cat)];
      // An element without a colour mode belongs to the second pass even if its request is 2,
      // since its colour means nothing.
      return r != 0 && (r == 2 && has_colour_mode(cat)) == coloured;
    };
    for (int cat = 1; cat < kElementCount; ++cat) {
      if (!wanted(cat)) continue;
      int last = cat;
      // Neighbours in the catalogue of one letter have numbers that run on.
      while (last + 1 < kElementCount && wanted(last + 1) &&
             is_x_element(last + 1) == is_x_element(cat))
        ++last;
      std::string word = element_word(cat);
      if (last - cat >= 2) {
        word += '-' + element_word(last);
      } else {
        // A run of two is written as two words: going back to `cat` lets the next turn of the loop
        // meet the second element by itself.
        last = cat;
      }
      // Elements without a colour mode are only ever switched on.
      if (!coloured && has_colour_mode(cat)) word += ":black";
      add(word);
      cat = last;
    }
  }
  for (const Setting& s : kSettings)
    if (requests.*s.field != 0) add(std::string(s.name) + '=' + std::to_string(requests.*s.field));
  return out;
}

// The split is at the first '=' after the first character, so later ones stay with the settings:
// "H=E1 style=5" gives the key H and the words "E1 style=5", and "==E1" binds the key '='.
bool parse_pattern_binding(std::string_view text, PatternBinding& out, std::string& error) {
  // The key '=' itself is the one that starts with '='.
  const std::size_t eq = text.find('=', 1);
  if (text.empty() || eq == std::string_view::npos) {
    error = quoted_word(text) + ": not KEY=WORDS (H=E1 E23:black style=5)";
    return false;
  }
  const std::string_view name = text.substr(0, eq);
  out.key = pattern_key_named(name);
  if (out.key < 0) {
    error = quoted_word(name) +
            ": not a pattern key (a character 33-126, Space, Enter, F2-F12, Home, Up, PgUp, "
            "Left, Right, End, Down, PgDn, Ins, Del)";
    return false;
  }
  return parse_words(text.substr(eq + 1), text, out.requests, error);
}

std::string pattern_binding_text(int key, const PatternRequests& requests) {
  return pattern_key_name(key) + '=' + pattern_words(requests);
}

std::string quoted_word(std::string_view text) {
  constexpr std::size_t kShown = 60;
  std::string out(1, '\'');
  // The cut to 60 comes before the escaping, so the quoted text can still grow to 240 characters
  // when every byte becomes \xHH.
  out += printable_text(text.substr(0, kShown));
  if (text.size() > kShown) out += "...";
  return out += '\'';
}

}  // namespace ml
