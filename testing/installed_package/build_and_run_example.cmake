# cmake -DEXAMPLE=<example project> -DPROGRAM=<its program> -DWORK=<directory>
#       -DPROJECT_OPTIONS=<options> [-DSTATIC=ON -DREADELF=<readelf>]
#       -P build_and_run_example.cmake
#
# Configures and builds the example project in WORK/build, runs its program
# in the empty directory WORK/run with session.txt on standard input, and
# compares what it writes with expected.out and the files it leaves with
# expected/. With STATIC on, the program must be linked statically.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/run)

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()

run_step("configuring ${EXAMPLE}" ${CMAKE_COMMAND} -S ${EXAMPLE} -B ${WORK}/build ${PROJECT_OPTIONS})
run_step("building ${EXAMPLE}" ${CMAKE_COMMAND} --build ${WORK}/build)

set(program ${WORK}/build/${PROGRAM})
execute_process(COMMAND ${program}
  WORKING_DIRECTORY ${WORK}/run
  INPUT_FILE ${EXAMPLE}/session.txt
  OUTPUT_FILE ${WORK}/out
  ERROR_FILE ${WORK}/err
  RESULT_VARIABLE status)
file(READ ${WORK}/err err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}:\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} wrote to standard error:\n${err}")
endif()

# Same bytes, or both versions shown.
function(expect_same_file expected actual)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${expected} ${actual} RESULT_VARIABLE differ)
  if(differ)
    file(READ ${expected} want)
    set(got "(no such file)")
    if(EXISTS ${actual})
      file(READ ${actual} got)
    endif()
    message(FATAL_ERROR "${actual} differs from ${expected}\nexpected:\n${want}\ngot:\n${got}")
  endif()
endfunction()

expect_same_file(${EXAMPLE}/expected.out ${WORK}/out)
file(GLOB expected_files RELATIVE ${EXAMPLE}/expected ${EXAMPLE}/expected/*)
file(GLOB left_files RELATIVE ${WORK}/run ${WORK}/run/*)
if(NOT "${left_files}" STREQUAL "${expected_files}")
  message(FATAL_ERROR "the run left '${left_files}', expected '${expected_files}'")
endif()
foreach(name IN LISTS expected_files)
  expect_same_file(${EXAMPLE}/expected/${name} ${WORK}/run/${name})
endforeach()

# A statically linked program asks for no program interpreter.
if(STATIC AND READELF)
  execute_process(COMMAND ${READELF} --program-headers ${program} OUTPUT_VARIABLE headers)
  if(headers MATCHES "INTERP")
    message(FATAL_ERROR "${PROGRAM} is linked dynamically:\n${headers}")
  endif()
endif()
