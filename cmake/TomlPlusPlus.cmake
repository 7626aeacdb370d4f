# toml++ (Debian's libtomlplusplus-dev), header-only and without exceptions, so that the same code
# builds for wasm32-wasi. It is reached through a directory of the build tree that holds only a
# link to /usr/include/toml++: adding /usr/include itself would put glibc's headers before
# wasi-libc's in the web build (and before libstdc++'s own in the host build).
#
#   fendu_use_toml(target)   the headers and TOML_HEADER_ONLY=1, TOML_EXCEPTIONS=0, privately
find_path(FENDU_TOML_INCLUDE_DIR toml++/toml.h
    PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT FENDU_TOML_INCLUDE_DIR)
    message(FATAL_ERROR "no toml++/toml.h in /usr/include: install libtomlplusplus-dev")
endif()
set(FENDU_TOML_LINK_DIR ${CMAKE_BINARY_DIR}/tomlplusplus-include)
file(MAKE_DIRECTORY ${FENDU_TOML_LINK_DIR})
file(CREATE_LINK ${FENDU_TOML_INCLUDE_DIR}/toml++ ${FENDU_TOML_LINK_DIR}/toml++ SYMBOLIC)

find_package(FastFloat REQUIRED)  # toml_parser.h: toml++'s float parser in the page's module

function(fendu_use_toml target)
    target_include_directories(${target} SYSTEM PRIVATE ${FENDU_TOML_LINK_DIR})
    target_link_libraries(${target} PRIVATE FastFloat::fast_float)
    target_compile_definitions(${target} PRIVATE TOML_HEADER_ONLY=1 TOML_EXCEPTIONS=0)
endfunction()
