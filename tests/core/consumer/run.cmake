# Installs the core of a build tree into a fresh prefix, then configures, builds and runs the
# consumer project against it.
#   cmake -DBUILD_DIR=... -DCONSUMER_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=...
#         [-DCXX_FLAGS=...] [-DLINKER_FLAGS=...] -P run.cmake
foreach(var BUILD_DIR CONSUMER_DIR WORK_DIR GENERATOR CXX)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "run.cmake: ${var} is not set")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGV} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(JOIN ARGV " " command)
        message(FATAL_ERROR "failed (${result}): ${command}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component Development)

foreach(file include/fendu/booklet.h include/fendu/boxes.h include/fendu/catalogue.h
        include/fendu/fixed_point.h include/fendu/number_text.h include/fendu/standard.h
        include/fendu/window.h)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
# The tables are the core's own; only the catalogue, the per-box answers, the booklet's uncut
# function, the exact decimal, the standard functions and the window's rules are its interface.
file(GLOB installed RELATIVE ${prefix}/include/fendu ${prefix}/include/fendu/*)
if(NOT installed STREQUAL
        "booklet.h;boxes.h;catalogue.h;fixed_point.h;number_text.h;standard.h;window.h")
    message(FATAL_ERROR "installed headers: ${installed}")
endif()

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
    -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/consumer)
