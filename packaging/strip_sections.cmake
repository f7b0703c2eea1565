# Run by CPack before it builds the .deb: the installed programs are
# stripped already; this drops the sections they still carry that nobody
# reads, as Debian's own package builds do.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/libexec/xscreensaver/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_STRIP} --remove-section=.comment --remove-section=.note
    ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
