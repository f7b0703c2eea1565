# Fonts are converted from the packaged font files at build time by two
# small tools; nothing is retyped. The generated tables are compiled into
# the engine through MOIRELIGHT_FONT_SOURCES. A cross build (the page, the
# Windows program) cannot run what it compiles, so it builds the tools for
# the machine that builds, apart.
#   console font: console-setup-linux, PSF1 8x16 with a Unicode table
#   stroke font:  hershey-fonts-data, Hershey simplex roman (.jhf)
set(MOIRELIGHT_CONSOLE_FONT /usr/share/consolefonts/Lat15-VGA16.psf.gz
  CACHE FILEPATH "8x16 PSF1 console font for text mode")
set(MOIRELIGHT_STROKE_FONT /usr/share/hershey-fonts/rowmans.jhf
  CACHE FILEPATH "Hershey .jhf font for stroke text")
foreach(font IN ITEMS ${MOIRELIGHT_CONSOLE_FONT} ${MOIRELIGHT_STROKE_FONT})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Font ${font} not found: install console-setup-linux and hershey-fonts-data")
  endif()
endforeach()

if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(MOIRELIGHT_FONT_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
  ExternalProject_Add(font_tools
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/host_tools
    BINARY_DIR ${MOIRELIGHT_FONT_TOOLS_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${MOIRELIGHT_FONT_TOOLS_DIR}/psf_to_cpp
                     ${MOIRELIGHT_FONT_TOOLS_DIR}/hershey_to_cpp)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/FontTools.cmake)
endif()

# Runs `tool` on `font` to produce generated/<output> and appends that to
# MOIRELIGHT_FONT_SOURCES.
function(moirelight_convert_font tool font output)
  set(out ${CMAKE_BINARY_DIR}/generated/${output})
  if(CMAKE_CROSSCOMPILING)
    set(command ${MOIRELIGHT_FONT_TOOLS_DIR}/${tool})
    set(depends font_tools)
  else()
    set(command ${tool})
    set(depends ${tool})
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${command} ${font} ${out}
    DEPENDS ${depends} ${font}
    COMMENT "Converting ${font}"
    VERBATIM)
  set(MOIRELIGHT_FONT_SOURCES ${MOIRELIGHT_FONT_SOURCES} ${out} PARENT_SCOPE)
endfunction()

set(MOIRELIGHT_FONT_SOURCES "")
moirelight_convert_font(psf_to_cpp ${MOIRELIGHT_CONSOLE_FONT} console_font.cpp)
moirelight_convert_font(hershey_to_cpp ${MOIRELIGHT_STROKE_FONT} stroke_font.cpp)
