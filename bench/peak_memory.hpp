#pragma once
// Peak resident memory of the program itself on a headless run, measured
// from outside: the run is a child process and the kernel's accounting of
// it is read when it ends.
#include <cstdint>

namespace ml::bench {

// Kilobytes at the peak of `ticks` ticks in auto design mode, or of the
// program printing its version when `ticks` is 0 (what loading it costs);
// -1 when the program could not be run or failed.
long headless_peak_kb(uint32_t ticks);

}  // namespace ml::bench
