#pragma once
// The file names Windows refuses, told before a run rather than after it:
// a name Windows cannot create fails only when the finished file is put in
// place, with no better reason than "Input/output error".
#include <string>
#include <string_view>

namespace ml {

// Why Windows would refuse `path` (UTF-8, '\' or '/' between folders), in
// words to follow "cannot write PATH: "; empty when it would not. Refused:
// < > " | ? * and control characters anywhere, and ':' anywhere but after
// a drive letter. A \\?\ or \\.\ prefix is Windows' own and passes.
std::string windows_name_problem(std::string_view path);

}  // namespace ml
