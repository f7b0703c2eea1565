# Run by CPack before it builds the .deb: the installed programs are
# stripped already; this drops the sections they still carry that nobody
# reads, as Debian's own package builds do.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/*
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/libexec/xscreensaver/*)
foreach(program IN LISTS programs)
  if(IS_SYMLINK ${program})  # the hack is a link to the program
    continue()
  endif()
  execute_process(COMMAND ${CPACK_STRIP} --remove-section=.comment --remove-section=.note
    ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
