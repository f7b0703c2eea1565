/*
 * Maps format names and file extensions to formats through one table, and settles the sample rate
 * each format gets. A path's extension goes through the same lookup as a bare name, so both refuse
 * video alike in a build without it.
 */
#include "capture/record_format.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "capture/gif_timing.hpp"

namespace ml {

namespace {
struct Kind {
  RecordFormat format;
  const char* name;
};
constexpr std::array<Kind, 4> kKinds = {{{RecordFormat::Gif, "gif"},
                                         {RecordFormat::Webp, "webp"},
                                         {RecordFormat::Mp4, "mp4"},
                                         {RecordFormat::Webm, "webm"}}};

// Only `a` is lowered, so `b` must already be in lower case, as the table's names are.
bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}
}  // namespace

std::optional<RecordFormat> record_format_named(std::string_view name) {
  for (const Kind& k : kKinds)
    if (same_letters(name, k.name) && (kRecordsVideo || !is_video(k.format))) return k.format;
  return std::nullopt;
}

// A dot before the last slash belongs to a directory, so "out.d/clip" records a GIF; "clip." has
// an empty extension, which matches no format.
std::optional<RecordFormat> record_format_of(std::string_view path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return RecordFormat::Gif;
  return record_format_named(path.substr(dot + 1));
}

const char* record_extension(RecordFormat format) {
  switch (format) {
    case RecordFormat::Gif: return ".gif";
    case RecordFormat::Webp: return ".webp";
    case RecordFormat::Mp4: return ".mp4";
    case RecordFormat::Webm: return ".webm";
  }
  return ".gif";
}

int default_record_rate(RecordFormat format) {
  return is_video(format) ? 60 : kDefaultRecordRate;
}

int max_record_rate(RecordFormat format) {
  return is_video(format) ? kMaxVideoRate : kMaxRecordRate;
}

// A negative request counts as 0. Asked for 120, a GIF gets 50 and an MP4 keeps 120.
int record_rate_for(RecordFormat format, int requested) {
  if (requested <= 0) return default_record_rate(format);
  return std::min(requested, max_record_rate(format));
}

}  // namespace ml
