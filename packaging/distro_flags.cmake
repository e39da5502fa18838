# The flags a Debian package is built with, as dpkg-buildflags gives them
# with every hardening feature on: _FORTIFY_SOURCE, the stack protector, and
# relocations made read-only and bound at start (-z relro -z now).
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  # From the source tree, so that -ffile-prefix-map takes its path out of the programs.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE distro_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${distro_CPPFLAGS} ${distro_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${distro_LDFLAGS}")
