# The two build-time font converters, built for the machine that builds
# (the browser build runs them from a native build of its own).
set(MOIRELIGHT_TOOLS_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
find_package(ZLIB REQUIRED)

add_executable(psf_to_cpp ${MOIRELIGHT_TOOLS_ROOT}/tools/psf_to_cpp.cpp)
target_include_directories(psf_to_cpp PRIVATE ${MOIRELIGHT_TOOLS_ROOT})
target_link_libraries(psf_to_cpp PRIVATE ZLIB::ZLIB)

add_executable(hershey_to_cpp ${MOIRELIGHT_TOOLS_ROOT}/tools/hershey_to_cpp.cpp)
target_include_directories(hershey_to_cpp PRIVATE ${MOIRELIGHT_TOOLS_ROOT})
