/*
 * Supplies the checks for option values and the words used for options in help, the option table
 * and error messages. Each range or word-list check also hands its limits to CLI11 as a
 * description, which CLI11 joins to the value's name with a colon; value_name and value_limits
 * split the two again. Checks return an empty text to accept a value. After a parse, usage_message
 * rewords CLI11's errors and extras_message reports arguments it did not know.
 */
#include "app/option_words.hpp"

#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "capture/atomic_file.hpp"

namespace ml {

namespace {

// The whole of `text` as a number, no sign but a minus, no spaces.
template <typename T>
bool whole_text_as(const std::string& text, T& value) {
  // from_chars stops at the first character that does not fit, so `at` must reach the end: "12x"
  // stops after 2 characters and is refused. A number too large for T sets `ec`.
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end && !text.empty();
}

// %g drops trailing zeros, so 60 is shown as "60" where std::to_string would give "60.000000".
std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string in_quotes(const std::string& value) { return "'" + value + "'"; }

}  // namespace

CLI::Validator whole_number_within(long long lo, long long hi) {
  const std::string limits = std::to_string(lo) + " to " + std::to_string(hi);
  // The lambda copies the bounds and the text because it runs during the parse, long after this
  // function has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        long long v = 0;
        if (whole_text_as(text, v) && v >= lo && v <= hi) return "";
        return in_quotes(text) + " is not a whole number from " + limits;
      },
      limits);
}

CLI::Validator zero_or_within(double lo, double hi) {
  const std::string limits = "0, or " + number_text(lo) + " to " + number_text(hi);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        // 0 stands apart from the range: with 5 to 100, 0 passes and 3 is refused.
        if (whole_text_as(text, v) && (v == 0 || (v >= lo && v <= hi))) return "";
        return in_quotes(text) + " is not 0 or a number from " + number_text(lo) + " to " +
               number_text(hi);
      },
      limits);
}

CLI::Validator one_of(const std::vector<std::string>& words, LetterCase letters) {
  std::string limits = "one of ";
  for (std::size_t i = 0; i < words.size(); ++i) limits += (i ? ", " : "") + words[i];
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        // Only a copy is lowered, so the option keeps the letters as typed. For LetterCase::Any
        // the words themselves must be lower case, or they can never match.
        const std::string read = letters == LetterCase::Any ? CLI::detail::to_lower(text) : text;
        for (const std::string& w : words)
          if (read == w) return "";
        return in_quotes(text) + " is not " + limits;
      },
      limits);
}

CLI::Validator writable_directory() {
  return CLI::Validator(
      [](std::string& path) -> std::string {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return write_error(path, errno);
        if (!S_ISDIR(st.st_mode)) return write_error(path, ENOTDIR);
        // Making a file in a folder takes both write and search permission.
        if (::access(path.c_str(), W_OK | X_OK) != 0) return write_error(path, errno);
#ifndef _WIN32
        // The permission bits do not hold everything back (root, /proc, a
        // read-only mount): a file made and removed at once does.
        std::string probe = path + "/.moirelight-probe-XXXXXX";
        // mkstemp replaces the X's inside `probe` itself, and unlink below needs that finished
        // name.
        const int fd = ::mkstemp(probe.data());
        if (fd < 0) return write_error(path, errno);
        ::close(fd);
        ::unlink(probe.c_str());
#endif
        return "";
      },
      "");
}

std::string value_name(const CLI::Option& option) {
  const std::string type = option.get_type_name();
  // "N:0 to 65535" gives "N"; without a colon find returns npos and the whole text is kept.
  return type.substr(0, type.find(':'));
}

std::string value_limits(const CLI::Option& option) {
  const std::string type = option.get_type_name();
  const std::size_t colon = type.find(':');
  return colon == std::string::npos ? "" : type.substr(colon + 1);
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  // Leaves out the limits, which the description already tells where they matter; a flag has size
  // 0 and shows nothing.
  return option->get_type_size() == 0 ? "" : " " + value_name(*option);
}

std::string usage_message(const CLI::App& app, const CLI::ParseError& error) {
  const std::string what = error.what();
  // CLI11 names the option first: "--seed: At Most 1 required but received 2".
  const std::string name = what.substr(0, what.find(':'));
  const CLI::Option* option = what.rfind("--", 0) == 0 ? app.get_option_no_throw(name) : nullptr;
  if (option && dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    // Tells a repeated option from one that lacks its value by CLI11's wording, so a change in
    // that wording would send both to the line below.
    if (what.find("At Most") != std::string::npos) return name + ": given more than once";
    return name + ": needs a value (" + name + " " + value_name(*option) + ")";
  }
  // A flag given a value: "Could not convert: --screensaver = x".
  const std::string convert = "Could not convert: ";
  if (what.rfind(convert, 0) == 0) {
    // In the example the prefix is 19 characters and " = " is at 32, so 32 - 19 = 13 characters
    // remain: "--screensaver".
    const std::string flag = what.substr(convert.size(), what.find(" = ") - convert.size());
    return flag + ": takes no value";
  }
  return what;
}

std::string extras_message(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining();
  if (extras.empty()) return "";
  const std::string& first = extras.front();
  // A lone "-" is no option, hence the size test. The value is cut off: "--colour=red" is told as
  // "unknown option --colour".
  if (first.size() > 1 && first[0] == '-')
    return "unknown option " + first.substr(0, first.find('='));
  return "unexpected argument " + in_quotes(first);
}

}  // namespace ml
