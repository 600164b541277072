# cmake --install: the deliverables and recio-dump, the layer's public
# headers, and the layer as a CMake package, so that
#
#   find_package(recio REQUIRED)
#   recio_program(report DIALECT slate SOURCES report.cpp)
#
# builds a program on the installed layer as the project builds its own.
# The package exports recio::core and recio::<dialect> for each dialect
# (with the recio::<dialect>_pieces it brings), and the function
# recio_program() of cmake/recio_program.cmake. The dialect libraries are
# static and their internal headers stay in the source tree.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(RECIO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/recio)

get_property(recio_installed_programs GLOBAL PROPERTY RECIO_PROGRAMS)
get_property(recio_installed_tools GLOBAL PROPERTY RECIO_TOOLS)
install(TARGETS ${recio_installed_programs} ${recio_installed_tools}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY recio/include/recio DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.hpp")

set_target_properties(recio_core PROPERTIES EXPORT_NAME core)
set(recio_library_targets recio_core)
foreach(dialect IN LISTS RECIO_DIALECTS)
  set_target_properties(recio_${dialect} PROPERTIES EXPORT_NAME ${dialect})
  set_target_properties(recio_${dialect}_pieces PROPERTIES EXPORT_NAME ${dialect}_pieces)
  list(APPEND recio_library_targets recio_${dialect}_pieces recio_${dialect})
endforeach()
# recio::<dialect> is an object library, the one object that selects the
# dialect: a program that links two holds two selections and does not link.
install(TARGETS ${recio_library_targets} EXPORT recio_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/recio)
install(EXPORT recio_targets NAMESPACE recio:: FILE recioTargets.cmake
  DESTINATION ${RECIO_PACKAGE_DIR})

# A layer built with the sanitizers needs their run-time in every program.
if(RECIO_SANITIZE)
  target_link_options(recio_core INTERFACE $<INSTALL_INTERFACE:-fsanitize=address,undefined>)
endif()

# The package remembers how this build linked its programs: a build with
# the sanitizers links dynamically, and so do programs built on it.
configure_package_config_file(cmake/recioConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/recioConfig.cmake
  INSTALL_DESTINATION ${RECIO_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/recioConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/recioConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/recioConfigVersion.cmake
  cmake/recio_program.cmake
  DESTINATION ${RECIO_PACKAGE_DIR})
