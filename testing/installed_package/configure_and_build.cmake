# cmake -DSOURCE=<project> -DWORK=<directory> -DPROJECT_OPTIONS=<options>
#       -P configure_and_build.cmake
#
# Configures the project in WORK/build and, when that succeeds, builds it;
# everything either step says is passed on, for the test to look at, and
# then the names of the programs built.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build ${PROJECT_OPTIONS}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(status EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
endif()
message("status: ${status}")
file(GLOB built RELATIVE ${WORK}/build ${WORK}/build/program*)
list(JOIN built " " built)
message("built: ${built}")
