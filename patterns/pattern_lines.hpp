#pragma once
// A person's own patterns as lines of text, one key a line, as the
// patterns file and the page keep them:
//   # the circles, the middle one black
//   H=E2-E8 E1:black      # a comment may follow a word
//   #=E1 E23 style=5      (a line for the key '#' itself)
#include <string>
#include <string_view>

#include "patterns/own_patterns.hpp"

namespace ml {

// Binds the text's patterns into `own`; false with `error` naming the line
// ("line 3: 'E99': no such element ..."). Blank lines and comments are
// nothing; a key may have one line.
bool parse_patterns_text(std::string_view text, OwnPatterns& own, std::string& error);
// The lines that parse back to `own`, in the order of the key table.
std::string patterns_text(const OwnPatterns& own);

}  // namespace ml
