# Run by CPack on the staged files before it packs them: the programs keep
# no symbols, debugging sections or compiler notes, as Debian's dh_strip
# leaves them.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no programs staged under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
foreach(program ${programs})
  execute_process(
    COMMAND ${CPACK_QZ_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded
            ${program}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT CPACK_QZ_DISTRO_FLAGS)
  message(WARNING "This build lacks the distribution's hardening flags: "
                  "configure the package's build with -DQZ_DISTRO_FLAGS=ON.")
endif()
