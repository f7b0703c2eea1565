#pragma once
// Patterns written as words, the way people compose their own:
//   E10-E16 E44 E9:black E52:black e44=1
// names the elements a pattern key requests coloured (request 2) and black
// (":black", request 1), and its line style and steps (style=, e44=, x3=);
// "KEY=WORDS" binds such a pattern to one of the 117 pattern keys. The words
// of a key's own row parse back to exactly that row's requests.
#include <string>
#include <string_view>

#include "patterns/key_table.hpp"

namespace ml {

// The position in the key table of the pattern key named `name` ("H",
// "Space", "Enter", "F2", "PgUp"; names of more than one character match
// without regard to case), or -1 when it names none.
int pattern_key_named(std::string_view name);
// The name that pattern_key_named() takes for the key at `key`.
std::string pattern_key_name(int key);

// The element at catalogue index `cat` (1 and up) as words name it: "E10", "X3".
std::string element_word(int cat);

// Parses WORDS into `out`; false with `error` naming the bad word.
bool parse_pattern_words(std::string_view words, PatternRequests& out, std::string& error);
// The words that parse back to `requests`: the coloured elements, then the
// black ones, ranges where numbers run on, then style=, e44= and x3=.
std::string pattern_words(const PatternRequests& requests);

struct PatternBinding {
  int key = -1;  // position in the key table
  PatternRequests requests;
};
// Parses "KEY=WORDS"; false with `error` naming the bad key or word.
bool parse_pattern_binding(std::string_view text, PatternBinding& out, std::string& error);
// "KEY=WORDS"
std::string pattern_binding_text(int key, const PatternRequests& requests);

// Text as an error message quotes it, 'E76': control and high bytes as
// \xHH, and no more than the first 60 characters.
std::string quoted_word(std::string_view text);

}  // namespace ml
