# The engine: shell/ down to gfx/, everything that runs without a window or
# a file system, with its fonts. Every build includes this one description:
# the program's, the page's and the Windows program's.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH MOIRELIGHT_ROOT)
include(${CMAKE_CURRENT_LIST_DIR}/Fonts.cmake)

file(GLOB MOIRELIGHT_CORE_SOURCES CONFIGURE_DEPENDS
  ${MOIRELIGHT_ROOT}/gfx/*.cpp ${MOIRELIGHT_ROOT}/patterns/*.cpp
  ${MOIRELIGHT_ROOT}/elements/*.cpp ${MOIRELIGHT_ROOT}/shell/*.cpp)
add_library(moirelight_core STATIC ${MOIRELIGHT_CORE_SOURCES} ${MOIRELIGHT_FONT_SOURCES})
target_include_directories(moirelight_core PUBLIC ${MOIRELIGHT_ROOT})
target_compile_definitions(moirelight_core PUBLIC MOIRELIGHT_VERSION="${PROJECT_VERSION}")

# The rooms that every host shares and that build anywhere, being plain
# C++ over the engine: the PC keyboard, presenting and pacing, and what
# every run does.
foreach(room keyboard present run)
  add_subdirectory(${MOIRELIGHT_ROOT}/${room} ${CMAKE_BINARY_DIR}/${room})
endforeach()
