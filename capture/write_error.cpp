/*
 * Joins the path and strerror's text, with EIO replacing 0, for which strerror would describe
 * success.
 */
#include "capture/write_error.hpp"

#include <cerrno>
#include <cstring>

namespace ml {

std::string write_error(const std::string& path, int err) {
  return "cannot write " + path + ": " + std::strerror(err ? err : EIO);
}

}  // namespace ml
