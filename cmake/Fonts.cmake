# Fonts are converted from the packaged font files at build time by two
# small host tools; nothing is retyped. The generated tables are compiled
# into the engine through MOIRELIGHT_FONT_SOURCES.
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

include(${CMAKE_CURRENT_LIST_DIR}/FontTools.cmake)

# Runs `tool` on `font` to produce generated/<output> and appends that to
# MOIRELIGHT_FONT_SOURCES.
function(moirelight_convert_font tool font output)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/${output})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND ${tool} ${font} ${out}
    DEPENDS ${tool} ${font}
    COMMENT "Converting ${font}"
    VERBATIM)
  set(MOIRELIGHT_FONT_SOURCES ${MOIRELIGHT_FONT_SOURCES} ${out} PARENT_SCOPE)
endfunction()

set(MOIRELIGHT_FONT_SOURCES "")
moirelight_convert_font(psf_to_cpp ${MOIRELIGHT_CONSOLE_FONT} console_font.cpp)
moirelight_convert_font(hershey_to_cpp ${MOIRELIGHT_STROKE_FONT} stroke_font.cpp)

# The fonts' notices travel with the program that carries their data.
install(FILES licenses/hershey-fonts.txt licenses/console-font.txt
  DESTINATION share/doc/moirelight/licenses)
