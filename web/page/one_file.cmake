# The page as one file: index.html with the engine (its wasm inside) and
# the page's scripts written into it in place of the files they load (the
# script leaves out what only separate files on a server have: the worker).
#   cmake -DPAGE=index.html -DENGINE=engine.js
#         "-DSCRIPTS=moirelight.js;composer.js" -DOUTPUT=moirelight.html -P one_file.cmake
# SCRIPTS: paths; each replaces the <script> element naming its file.
file(READ ${PAGE} page)
set(files ${ENGINE} ${SCRIPTS})
set(names moirelight-engine.js)
foreach(script ${SCRIPTS})
  cmake_path(GET script FILENAME name)
  list(APPEND names ${name})
endforeach()
foreach(file name IN ZIP_LISTS files names)
  set(part "<script src=\"${name}\"></script>")
  string(FIND "${page}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "one_file.cmake: ${PAGE} has no ${part}")
  endif()
  file(READ ${file} text)
  # Inside a <script> element only "</script" ends it early.
  string(REPLACE "</script" "<\\/script" text "${text}")
  string(REPLACE "${part}" "<script>\n${text}\n</script>" page "${page}")
endforeach()
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
