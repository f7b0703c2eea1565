#pragma once
// The command line in the program's own words: value names and limits as
// --help shows them ("--seed N", "0 to 65535"), the checks that go with
// them, and CLI11's errors told as the program tells its others.
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace ml {

// A whole number from `lo` to `hi` ("0 to 65535").
CLI::Validator whole_number_within(long long lo, long long hi);
// 0, or a number from `lo` to `hi` ("0, or 1 to 10000").
CLI::Validator zero_or_within(double lo, double hi);
// One of `words` ("one of gif, webp, mp4, webm"), in any case.
CLI::Validator one_of(const std::vector<std::string>& words);
// A directory there is leave to write in.
CLI::Validator writable_directory();

// The value's name ("N"), and the limits its checks describe ("0 to
// 65535"; empty without), of an option that takes a value.
std::string value_name(const CLI::Option& option);
std::string value_limits(const CLI::Option& option);

// --help lists each option with its value's name alone: the limits are in
// the descriptions, in words.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override;
};

// One line for a usage error CLI11 found in `app`.
std::string usage_message(const CLI::App& app, const CLI::ParseError& error);
// One line for the first argument no option took ("unknown option --x"),
// or empty when every argument was taken.
std::string extras_message(const CLI::App& app);

}  // namespace ml
