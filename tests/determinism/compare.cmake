# Runs every digest program, prints each digest and fails unless all are equal and equal to the
# pinned one; on a difference between builds the first differing records of the first two
# disagreeing builds are shown.
#   cmake -DPROGRAMS="a;b;..." -DEXPECTED=expected_digest.txt -DWORK_DIR=dir -P compare.cmake
file(STRINGS ${EXPECTED} expected REGEX "^[0-9a-f]+ [0-9]+$")
list(LENGTH expected lines)
if(NOT lines EQUAL 1)
    message(FATAL_ERROR "${EXPECTED} holds no single line \"<digest> <records>\"")
endif()

set(first_digest "")
foreach(program IN LISTS PROGRAMS)
    get_filename_component(name ${program} NAME)
    execute_process(COMMAND ${program} OUTPUT_VARIABLE digest RESULT_VARIABLE rc
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${name} failed: ${rc}")
    endif()
    message("${name}: ${digest}")
    if(first_digest STREQUAL "")
        set(first_digest "${digest}")
        set(first_program ${program})
    elseif(NOT digest STREQUAL first_digest)
        execute_process(COMMAND ${first_program} --dump OUTPUT_FILE ${WORK_DIR}/records-a.txt)
        execute_process(COMMAND ${program} --dump OUTPUT_FILE ${WORK_DIR}/records-b.txt)
        execute_process(COMMAND diff ${WORK_DIR}/records-a.txt ${WORK_DIR}/records-b.txt
                        COMMAND head -n 40)
        message(FATAL_ERROR "${name} shows other texts than ${first_program}")
    endif()
endforeach()
message("fendu determinism digest: ${first_digest}")
if(NOT first_digest STREQUAL expected)
    message(FATAL_ERROR "The digest is ${first_digest}, pinned is ${expected} (${EXPECTED}): the "
                        "shown results changed. Where that is meant, pin the new digest in the "
                        "same commit.")
endif()
