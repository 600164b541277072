# recio_program(<deliverable> DIALECT <dialect> SOURCES <file>...)
#
# Builds one deliverable: its own sources linked with the record I/O core
# and exactly one dialect. The dialect is chosen here and nowhere else; an
# unknown dialect stops the configuration.
set(RECIO_DIALECTS amber cobalt slate)

function(recio_check_dialect dialect)
  if(NOT dialect IN_LIST RECIO_DIALECTS)
    message(FATAL_ERROR "unknown dialect '${dialect}' (known: ${RECIO_DIALECTS})")
  endif()
  if(NOT TARGET recio_${dialect})
    message(FATAL_ERROR "dialect '${dialect}' is not built yet")
  endif()
endfunction()

function(recio_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DIALECT" "SOURCES")
  if(NOT ARG_DIALECT)
    message(FATAL_ERROR "recio_program(${name}): DIALECT is required")
  endif()
  recio_check_dialect(${ARG_DIALECT})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE recio_${ARG_DIALECT})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${RECIO_PROGRAM_DIR}
    RECIO_DIALECT ${ARG_DIALECT})
endfunction()

define_property(TARGET PROPERTY RECIO_DIALECT
  BRIEF_DOCS "dialect of the record I/O layer a deliverable is built with"
  FULL_DOCS "amber, cobalt or slate")
