# The engine, unchanged, for builds that cannot run what they compile (the
# page, the Windows program): its fonts converted by the native tools,
# which an ExternalProject of their own builds for the machine that builds.
# Expects ROOT (the source tree); makes the target moirelight_core.
include(ExternalProject)
set(TOOLS_DIR ${CMAKE_CURRENT_BINARY_DIR}/host-tools)
ExternalProject_Add(font_tools
  SOURCE_DIR ${ROOT}/web/host_tools
  BINARY_DIR ${TOOLS_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${TOOLS_DIR}/psf_to_cpp ${TOOLS_DIR}/hershey_to_cpp)

set(MOIRELIGHT_CONSOLE_FONT /usr/share/consolefonts/Lat15-VGA16.psf.gz
  CACHE FILEPATH "8x16 PSF1 console font for text mode")
set(MOIRELIGHT_STROKE_FONT /usr/share/hershey-fonts/rowmans.jhf
  CACHE FILEPATH "Hershey .jhf font for stroke text")
set(FONT_SOURCES "")
foreach(pair IN ITEMS "psf_to_cpp|${MOIRELIGHT_CONSOLE_FONT}|console_font.cpp"
                      "hershey_to_cpp|${MOIRELIGHT_STROKE_FONT}|stroke_font.cpp")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 tool)
  list(GET pair 1 font)
  list(GET pair 2 output)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/${output})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND ${TOOLS_DIR}/${tool} ${font} ${out}
    DEPENDS font_tools ${font}
    COMMENT "Converting ${font}"
    VERBATIM)
  list(APPEND FONT_SOURCES ${out})
endforeach()

file(GLOB CORE_SOURCES CONFIGURE_DEPENDS
  ${ROOT}/gfx/*.cpp ${ROOT}/patterns/*.cpp ${ROOT}/elements/*.cpp ${ROOT}/shell/*.cpp)
add_library(moirelight_core STATIC ${CORE_SOURCES} ${FONT_SOURCES})
target_include_directories(moirelight_core PUBLIC ${ROOT})
target_compile_definitions(moirelight_core PUBLIC MOIRELIGHT_VERSION="${PROJECT_VERSION}")
