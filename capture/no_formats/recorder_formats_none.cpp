// Which encoder records a file, in a build that has none (the Windows
// program, for now): every recording is refused, with the reason.
#include "capture/recorder.hpp"

namespace ml {

bool Recorder::start(const std::string& path, std::string& error) {
  error = "cannot record " + path + ": this build does not record";
  return false;
}

bool Recorder::start(std::unique_ptr<ByteSink>, const std::string& name, std::string& error,
                     RecordFormat) {
  error = "cannot record " + name + ": this build does not record";
  return false;
}

}  // namespace ml
