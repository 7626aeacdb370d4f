# fast_float for the WebAssembly build: the same header-only library the host build uses (Debian's
# libfast-float-dev), but reached through a directory of the build tree that holds only a link to
# /usr/include/fast_float. Debian's own FastFloat::fast_float names /usr/include itself, whose glibc
# headers would shadow wasi-libc's.
find_path(FENDU_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h
    PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT FENDU_FAST_FLOAT_INCLUDE_DIR)
    set(FastFloat_FOUND FALSE)
    set(FastFloat_NOT_FOUND_MESSAGE "no fast_float/fast_float.h in /usr/include (libfast-float-dev)")
    return()
endif()

set(_fendu_fast_float_dir ${CMAKE_BINARY_DIR}/fast_float-include)
file(MAKE_DIRECTORY ${_fendu_fast_float_dir})
file(CREATE_LINK ${FENDU_FAST_FLOAT_INCLUDE_DIR}/fast_float ${_fendu_fast_float_dir}/fast_float
    SYMBOLIC)

if(NOT TARGET FastFloat::fast_float)
    add_library(FastFloat::fast_float INTERFACE IMPORTED)
    set_target_properties(FastFloat::fast_float PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${_fendu_fast_float_dir})
endif()
set(FastFloat_FOUND TRUE)
