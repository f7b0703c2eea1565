// --help fits the terminal it is shown on and names the window's keys.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/help_text.hpp"
#include "terminal_run.hpp"

namespace ml {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();  // a terminal's line ends
    lines.push_back(l);
  }
  return lines;
}

std::string words_of(const std::string& text) {
  std::istringstream in(text);
  std::string all, w;
  while (in >> w) all += w + ' ';
  return all;
}

TEST(HelpText, LongLinesBreakAtSpacesUnderTheirDescriptionColumn) {
  const std::string option =
      "  --scaling MODE              How the picture fills the window or screen: integer "
      "(whole multiples of 640x480) or sharp (the largest 4:3 picture that fits)";
  const std::string text = "Usage: moirelight [OPTIONS]\n" + option + "\n  --short      fits\n";
  for (const std::size_t width : {80u, 60u, 45u, 30u}) {
    const std::string wrapped = wrap_help(text, width);
    EXPECT_EQ(words_of(wrapped), words_of(text)) << width;
    const std::vector<std::string> lines = lines_of(wrapped);
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), width) << width << ": " << l;
      EXPECT_FALSE(l.ends_with(' ')) << width << ": " << l;
    }
    EXPECT_EQ(lines.front(), "Usage: moirelight [OPTIONS]");
    EXPECT_EQ(lines.back(), "  --short      fits");
    // Continuations line up under the description, or, with too little
    // room beside the names, a little in.
    const std::size_t indent = width >= 48 ? 30 : 4;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i)
      EXPECT_EQ(lines[i].find_first_not_of(' '), indent) << width << ": " << lines[i];
  }
  EXPECT_EQ(wrap_help(text, 200), text);
  // A word longer than the width stays whole on a line of its own.
  EXPECT_EQ(wrap_help("a " + std::string(12, 'x') + " b", 8), "a\n" + std::string(12, 'x') + "\nb");
}

// The program's own --help, through a pipe and on a terminal of 60 columns.
TEST(HelpText, HelpFitsItsTerminalAndListsTheWindowsKeys) {
  std::string piped;
  if (std::FILE* p = ::popen(MOIRELIGHT_BINARY " --help", "r")) {
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) piped.append(buf.data(), n);
    ::pclose(p);
  }
  const std::vector<std::string> keys = {"Alt+Enter", "Pause", "Print Screen, Ctrl+F5", "Ctrl+F7",
                                         "Ctrl+F9", "Ctrl+F10", "Ctrl+F11, Ctrl+F12"};
  auto fits = [&](const std::string& text, std::size_t width) {
    for (const std::string& l : lines_of(text)) EXPECT_LE(l.size(), width) << l;
    for (const std::string& key : keys)
      EXPECT_NE(text.find(key), std::string::npos) << width << ": " << key;
  };
  fits(piped, 80);
  const test::TerminalRun terminal = test::run_on_terminal({"--help"}, 60);
  if (!terminal.opened) GTEST_SKIP() << "no pseudo-terminal here";
  fits(terminal.shown, 60);
  EXPECT_EQ(words_of(terminal.shown), words_of(piped));
}

}  // namespace
}  // namespace ml
