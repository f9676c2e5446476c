# The archive a Windows user unpacks: the four program files, the help and a read-me, in a
# folder named with the version the About box shows.
# cmake --build --preset win32 --target package
file(STRINGS ${PROJECT_SOURCE_DIR}/res/dialogs.inc about_version REGEX "\"Version [0-9.]+\"")
if(NOT about_version MATCHES "\"Version ([0-9.]+)\"")
    message(FATAL_ERROR "res/dialogs.inc: the About box shows no version")
endif()
set(QUIKMN_VERSION_TEXT ${CMAKE_MATCH_1})

set(readme ${CMAKE_BINARY_DIR}/README.TXT)
set(make_readme ${PROJECT_SOURCE_DIR}/tools/make-readme/make_readme.cmake)
add_custom_command(
    OUTPUT ${readme}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/res/readme.txt
            -DVERSION=${QUIKMN_VERSION_TEXT} -DOUT=${readme} -P ${make_readme}
    DEPENDS ${PROJECT_SOURCE_DIR}/res/readme.txt ${make_readme}
    COMMENT "Making README.TXT"
    VERBATIM)
add_custom_target(quikmn_readme ALL DEPENDS ${readme})

# The 32-bit pair is built by the i686 project into the same folder.
install(FILES $<TARGET_FILE:quikmn> $<TARGET_FILE:quikmn_hook_dll>
              ${CMAKE_BINARY_DIR}/bin/QUIKMN32.EXE ${CMAKE_BINARY_DIR}/bin/QUIKHK32.DLL
              ${QUIKMN_HELP_FILE} ${readme}
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quikmn)
set(CPACK_PACKAGE_VERSION ${QUIKMN_VERSION_TEXT})
set(CPACK_PACKAGE_FILE_NAME quikmn-${QUIKMN_VERSION_TEXT})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES OFF)
include(CPack)
