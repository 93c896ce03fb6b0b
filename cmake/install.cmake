# SPDX-License-Identifier: GPL-3.0-or-later
# Installation of what a player needs: the game, its media, icons, desktop entry, metainfo and manual.
# The runner, the soak and the benchmarks stay in the build tree.
include(GNUInstallDirs)

# The desktop's name for the game: its desktop entry and metainfo are filed under it.
set(FLUMOX_APP_ID "io.github.flumox.flumox" CACHE STRING "Reverse-DNS id of the desktop entry and metainfo")
set(FLUMOX_MEDIA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/flumox)

install(TARGETS flumox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${FLUMOX_OUTPUT_DIR}/Images ${FLUMOX_OUTPUT_DIR}/Sounds
        DESTINATION ${FLUMOX_MEDIA_INSTALL_DIR})
install(DIRECTORY ${FLUMOX_OUTPUT_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/flumox.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${FLUMOX_APP_ID}.desktop)
configure_file(${PROJECT_SOURCE_DIR}/desktop/flumox.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${FLUMOX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${FLUMOX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The installed programs find their media by this path from their own directory.
file(RELATIVE_PATH FLUMOX_INSTALLED_MEDIA ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${FLUMOX_MEDIA_INSTALL_DIR})
target_compile_definitions(flumox_app PRIVATE FLUMOX_INSTALLED_MEDIA="${FLUMOX_INSTALLED_MEDIA}")

# The manual's date as mdoc writes it: "December 13, 2026".
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${FLUMOX_RELEASE_DATE}")
set(_months January February March April May June July August September October November December)
math(EXPR _month "${CMAKE_MATCH_2} - 1")
math(EXPR _day "${CMAKE_MATCH_3}")
list(GET _months ${_month} _month_name)
set(FLUMOX_MAN_DATE "${_month_name} ${_day}, ${CMAKE_MATCH_1}")
set(FLUMOX_MAN_MEDIA ${CMAKE_INSTALL_FULL_DATADIR}/flumox)
configure_file(${PROJECT_SOURCE_DIR}/man/flumox.6.in ${CMAKE_BINARY_DIR}/flumox.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/flumox.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
