# recio_program(<deliverable> DIALECT <dialect> SOURCES <file>...)
#
# Builds one deliverable: its own sources linked with the record I/O core
# and exactly one dialect. The dialect is chosen here and nowhere else; an
# unknown dialect stops the configuration. A program sees only the layer's
# public headers ("recio/recio.hpp").
function(recio_check_dialect dialect)
  if(NOT dialect IN_LIST RECIO_DIALECTS)
    message(FATAL_ERROR "unknown dialect '${dialect}' (known: ${RECIO_DIALECTS})")
  endif()
endfunction()

function(recio_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DIALECT" "SOURCES")
  if(NOT ARG_DIALECT)
    message(FATAL_ERROR "recio_program(${name}): DIALECT is required")
  endif()
  recio_check_dialect(${ARG_DIALECT})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE recio_${ARG_DIALECT} $<BUILD_INTERFACE:recio_warnings>)
  # Linked statically, a program starts as fast as a C program: no dynamic
  # linker relocating the C++ library at every start.
  if(RECIO_STATIC_PROGRAMS)
    target_link_options(${name} PRIVATE -static)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RECIO_PROGRAM_DIR})
  set_property(GLOBAL APPEND PROPERTY RECIO_PROGRAMS ${name})
endfunction()

# Writes the names of the deliverables to <build>/programs.txt, one a line,
# for ./run to check a name against before it builds.
function(recio_write_program_list)
  get_property(programs GLOBAL PROPERTY RECIO_PROGRAMS)
  list(JOIN programs "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/programs.txt "${text}\n")
endfunction()
