#include "app/option_table.hpp"

#include <CLI/CLI.hpp>

#include "app/option_words.hpp"

namespace ml {

namespace {

// Fields are one line each and separated by tabs, whatever the text says.
std::string field(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n') c = ' ';
  return text;
}

}  // namespace

std::string option_table(const CLI::App& app) {
  std::string table;
  for (const CLI::Option* opt : app.get_options()) {
    if (opt->get_group().empty()) continue;  // hidden from --help
    const bool takes_value = opt->get_type_size() != 0;
    table += field(opt->get_name(false, true)) + '\t';
    table += field(takes_value ? value_name(*opt) : "") + '\t';
    table += field(takes_value ? value_limits(*opt) : "") + '\t';
    table += field(opt->get_default_str()) + '\t';
    table += field(opt->get_description()) + '\n';
  }
  return table;
}

}  // namespace ml
