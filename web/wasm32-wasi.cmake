# Cross-compiles the project for WebAssembly (wasm32-wasi) with Debian's toolchain: clang-14 and
# lld-14, wasi-libc, and the libc++, libc++abi and compiler-rt builtins built for wasm32, all of
# which clang finds in Debian's multiarch places (/usr/include/wasm32-wasi, /usr/lib/wasm32-wasi)
# by itself. The preset web uses it:
#
#   cmake --preset web && cmake --build --preset web     writes build/web/fendu.html
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# The compiler check links no program (a reactor has no main).
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# WebAssembly of this toolchain has no exceptions; libc++ then calls abort() where it would throw.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
# The smallest code for the page's modules (-Oz, not CMake's -Os, which inlines more: the tables'
# module is 27 % smaller), across the libraries at link time (-flto) and without run-time type
# information, which no code here asks for (no dynamic_cast, no typeid). Neither changes a result:
# -ffp-contract=off holds for every function, and the WASI digests check it.
# (In the cache: CMake would append its own -Os to an _INIT value.)
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG -flto -fno-rtti" CACHE STRING "Flags of the page's build")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-flto" CACHE STRING "Link flags of the page's build")

# Nothing of the host's libraries or headers: its /usr/include (glibc's headers) would shadow
# wasi-libc's. The header-only fast_float is the one exception, taken from the host through a
# package configuration of its own (web/cmake/FastFloatConfig.cmake).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(FastFloat_DIR ${CMAKE_CURRENT_LIST_DIR}/cmake CACHE PATH
    "fast_float for WebAssembly: the host's headers alone, without the host's include directory")
