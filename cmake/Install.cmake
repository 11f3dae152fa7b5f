# The installed game: the program, its content beside it in share/, and what a desktop needs to
# list it (menu entry, icons, software-centre metadata, manual page). The game finds its content
# at <prefix>/bin/../share/tidecatch, so any prefix works.
include(GNUInstallDirs)

set(TIDECATCH_APP_ID org.tidecatch.Tidecatch)
set(TIDECATCH_DIST ${CMAKE_SOURCE_DIR}/dist)

# Debian keeps games in /usr/games; everywhere else the program goes to bin/. The folder is chosen
# when the install runs (the package sets it), so one build serves both.
install(CODE "if(NOT DEFINED TIDECATCH_INSTALL_BINDIR)
  set(TIDECATCH_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()")
install(TARGETS tidecatch RUNTIME DESTINATION "\${TIDECATCH_INSTALL_BINDIR}")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tidecatch)

install(FILES ${TIDECATCH_DIST}/${TIDECATCH_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TIDECATCH_DIST}/icons/${TIDECATCH_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 64 128 256 512)
  install(FILES ${TIDECATCH_DIST}/icons/${TIDECATCH_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TIDECATCH_APP_ID}.png)
endforeach()

# The version is written in once, from project().
configure_file(${TIDECATCH_DIST}/${TIDECATCH_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/dist/${TIDECATCH_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TIDECATCH_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants manual pages compressed; gzip -n keeps the file the same from build to build.
configure_file(${TIDECATCH_DIST}/tidecatch.6 ${CMAKE_BINARY_DIR}/dist/tidecatch.6 @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/dist/tidecatch.6.gz
  COMMAND ${GZIP_PROGRAM} -9nf -k ${CMAKE_BINARY_DIR}/dist/tidecatch.6
  DEPENDS ${CMAKE_BINARY_DIR}/dist/tidecatch.6
  COMMENT "Compressing the manual page")
add_custom_target(tidecatch_man ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/tidecatch.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/dist/tidecatch.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

include(cmake/Package.cmake)
