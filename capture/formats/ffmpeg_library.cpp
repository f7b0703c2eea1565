/*
 * Opens FFmpeg's shared libraries at run time and fills a table of function pointers from them.
 * One library or one name missing makes the whole load fail, so a caller with a non-null table
 * need not check its entries.
 */
#include "capture/formats/ffmpeg_library.hpp"

#include <dlfcn.h>

#include <iterator>

namespace ml {

namespace {
#define ML_SONAME(lib, major) "lib" #lib ".so." AV_STRINGIFY(major)
// The major version is part of the name: 60 would give libavcodec.so.60.
constexpr const char* kLibraries[] = {ML_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
                                      ML_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
                                      ML_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR)};
#undef ML_SONAME

bool load(Ffmpeg& f) {
  void* handles[std::size(kLibraries)];
  for (std::size_t i = 0; i < std::size(kLibraries); ++i)
    if (!(handles[i] = ::dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL))) return false;
  // Each name from whichever library has it; they stay loaded for good.
  const auto find = [&](const char* name) -> void* {
    for (void* h : handles)
      if (void* p = ::dlsym(h, name)) return p;
    return nullptr;
  };
  bool all = true;
#define ML_FFMPEG_LOAD(name)                                   \
  f.name = reinterpret_cast<decltype(f.name)>(find(#name)); \
  all = all && f.name != nullptr;
  ML_FFMPEG_FUNCTIONS(ML_FFMPEG_LOAD)
#undef ML_FFMPEG_LOAD
  return all;
}
}  // namespace

const Ffmpeg* ffmpeg() {
  static Ffmpeg functions;
  // Initialised once, even with several threads calling; a failure is remembered too, not retried.
  static const bool loaded = load(functions);
  return loaded ? &functions : nullptr;
}

}  // namespace ml
