# The page as one file: index.html with the engine (its wasm inside) and
# the page's script written into it in place of the files they load (the
# script leaves out what only separate files on a server have: the worker).
#   cmake -DPAGE=index.html -DENGINE=engine.js -DSCRIPT=moirelight.js
#         -DCOMPOSER=composer.js -DOUTPUT=moirelight.html -P one_file.cmake
file(READ ${PAGE} page)
file(READ ${ENGINE} engine)
file(READ ${SCRIPT} script)
file(READ ${COMPOSER} composer)
# Inside a <script> element only "</script" ends it early.
foreach(name engine script composer)
  string(REPLACE "</script" "<\\/script" ${name} "${${name}}")
endforeach()
foreach(part "<script src=\"moirelight-engine.js\"></script>"
             "<script src=\"moirelight.js\"></script>"
             "<script src=\"composer.js\"></script>")
  string(FIND "${page}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "one_file.cmake: ${PAGE} has no ${part}")
  endif()
endforeach()
string(REPLACE "<script src=\"moirelight-engine.js\"></script>"
       "<script>\n${engine}\n</script>" page "${page}")
string(REPLACE "<script src=\"moirelight.js\"></script>"
       "<script>\n${script}\n</script>" page "${page}")
string(REPLACE "<script src=\"composer.js\"></script>"
       "<script>\n${composer}\n</script>" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
