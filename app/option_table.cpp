#include "app/option_table.hpp"

#include <CLI/CLI.hpp>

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
    const std::string type = opt->get_type_size() == 0 ? "" : opt->get_type_name();
    const std::size_t colon = type.find(':');
    table += field(opt->get_name(false, true)) + '\t';
    table += field(type.substr(0, colon)) + '\t';
    table += field(colon == std::string::npos ? "" : type.substr(colon + 1)) + '\t';
    table += field(opt->get_default_str()) + '\t';
    table += field(opt->get_description()) + '\n';
  }
  return table;
}

}  // namespace ml
