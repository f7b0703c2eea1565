# The language and warnings every build of moirelight compiles with: the
# program's, the page's and the Windows program's. The warnings are for our
# C++ only; the C libraries some builds compile from sources keep theirs.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()
foreach(warning -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:${warning}>)
endforeach()
