# The Debian package: scripts/package runs CPack on an install to /usr. Run-time library
# dependencies come from dpkg-shlibdeps; what the program loads without linking (the font it asks
# fontconfig for, Mesa's drivers behind the GL dispatch libraries) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tidecatch)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tidecatch developers")
set(CPACK_PACKAGE_CONTACT "The Tidecatch developers <developers@tidecatch.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual fishing game: steer a boat, catch fish, sell them")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tidecatch is a casual 3D fishing game. Drag to steer a toy boat over a sea\n\
of islands, sweep fish into its catch cone and sail home to sell them. Gold\n\
buys boat upgrades, bots that fish for you and a fish farm; levelling up opens\n\
the fences to richer seas. Progress is saved the moment it changes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tidecatch.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_CUSTOM_INSTALL_VARIABLES TIDECATCH_INSTALL_BINDIR=games)
# libepoxy and SDL open the GL and EGL dispatch libraries at run time, so dpkg-shlibdeps cannot see
# them; Mesa's drivers are what draw on a machine without a GPU.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0, libglx-mesa0")

# A native package carries its own changelog and copyright under share/doc.
configure_file(${TIDECATCH_DIST}/debian/changelog ${CMAKE_BINARY_DIR}/dist/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/dist/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nf -k ${CMAKE_BINARY_DIR}/dist/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/dist/changelog
  COMMENT "Compressing the package changelog")
add_custom_target(tidecatch_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz ${TIDECATCH_DIST}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tidecatch)

include(CPack)
