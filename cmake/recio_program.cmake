# recio_program(<deliverable> DIALECT <dialect> SOURCES <file>... [PROGRAM <name>])
#
# Builds one deliverable: its own sources linked with the record I/O core
# and exactly one dialect. The dialect is chosen here and nowhere else; an
# unknown dialect stops the configuration. A program sees only the layer's
# public headers ("recio/recio.hpp").
#
# The same file serves the project and the installed package
# (find_package(recio)): it links the targets recio::<dialect>, which are
# aliases in the project and imported targets in the package, and it needs
# RECIO_DIALECTS, the dialects there are. RECIO_STATIC_PROGRAMS links the
# programs statically; RECIO_PROGRAM_DIR, when set, is where they land.
#
# With RECIO_ALL_DIALECTS on, the program is also built in every dialect as
# <name>.<dialect> (coshseries.amber, ...), with the deliverable's include
# directories, definitions and options. <name> is PROGRAM when given (one
# program delivered in two dialects, as lettercase-slate and
# lettercase-amber, names its builds once: lettercase.amber, ...), else the
# deliverable's own name.
function(recio_check_dialect dialect)
  if(NOT dialect IN_LIST RECIO_DIALECTS)
    message(FATAL_ERROR "unknown dialect '${dialect}' (known: ${RECIO_DIALECTS})")
  endif()
endfunction()

# One executable of <sources> linked with the core and <dialect>.
function(recio_add_program_executable name dialect)
  recio_check_dialect(${dialect})
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE recio::${dialect})
  # The project's warnings; a program built on the installed package has
  # its own.
  if(TARGET recio_warnings)
    target_link_libraries(${name} PRIVATE $<BUILD_INTERFACE:recio_warnings>)
  endif()
  # Linked statically, a program starts as fast as a C program: no dynamic
  # linker relocating the C++ library at every start.
  if(RECIO_STATIC_PROGRAMS)
    target_link_options(${name} PRIVATE -static)
  endif()
  # The layer optimised across its files as this program links it.
  if(RECIO_LTO)
    target_link_options(${name} PRIVATE -flto=auto)
  endif()
  if(RECIO_PROGRAM_DIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RECIO_PROGRAM_DIR})
  endif()
endfunction()

# Gives <build> the include directories, definitions and options set on
# the deliverable <from> itself (not those its dialect brings).
function(recio_copy_program_settings from build)
  foreach(property IN ITEMS INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    get_target_property(values ${from} ${property})
    if(values)
      set_property(TARGET ${build} APPEND PROPERTY ${property} ${values})
    endif()
  endforeach()
endfunction()

function(recio_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DIALECT;PROGRAM" "SOURCES")
  if(NOT ARG_DIALECT)
    message(FATAL_ERROR "recio_program(${name}): DIALECT is required")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "recio_program(${name}): unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  recio_add_program_executable(${name} ${ARG_DIALECT} ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY RECIO_PROGRAMS ${name})

  if(RECIO_ALL_DIALECTS)
    if(NOT ARG_PROGRAM)
      set(ARG_PROGRAM ${name})
    endif()
    foreach(dialect IN LISTS RECIO_DIALECTS)
      set(build ${ARG_PROGRAM}.${dialect})
      if(TARGET ${build})
        continue()
      endif()
      recio_add_program_executable(${build} ${dialect} ${ARG_SOURCES})
      # What the deliverable is given after this call (the variant headers
      # of the table programs, say) its builds in other dialects get too,
      # once the calling directory is done.
      cmake_language(EVAL CODE
        "cmake_language(DEFER CALL recio_copy_program_settings [[${name}]] [[${build}]])")
      set_property(GLOBAL APPEND PROPERTY RECIO_DIALECT_BUILDS ${build})
    endforeach()
  endif()
endfunction()

# Writes what ./run may build and run to <build>/programs.txt, one name a
# line: the deliverables, the tools and, with RECIO_ALL_DIALECTS, every
# program in every dialect.
function(recio_write_program_list)
  get_property(programs GLOBAL PROPERTY RECIO_PROGRAMS)
  get_property(tools GLOBAL PROPERTY RECIO_TOOLS)
  get_property(builds GLOBAL PROPERTY RECIO_DIALECT_BUILDS)
  list(JOIN programs "\n" text)
  foreach(name IN LISTS tools builds)
    string(APPEND text "\n${name}")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/programs.txt "${text}\n")
endfunction()
