# Installation as a Linux game, and the Debian package made from the same
# rules (cpack -G DEB in a build folder).
#
#   <prefix>/bin/zarvi, zarvi-map             launchers (dist/launcher.sh.in)
#   <prefix>/libexec/zarvi/zarvi, zarvi-map   the programs
#   <prefix>/share/zarvi/assets/              generated pictures, sounds, music, fonts
#                                             (font licences beside the fonts)
#   <prefix>/share/zarvi/maps/                shipped maps, if any (never default.zarvi)
#   <prefix>/share/applications/io.github.zarvigame.zarvi.desktop
#   <prefix>/share/icons/hicolor/NxN/apps/io.github.zarvigame.zarvi.png
#   <prefix>/share/metainfo/io.github.zarvigame.zarvi.metainfo.xml
#   <prefix>/share/man/man6/zarvi.6.gz, zarvi-map.6.gz
#   <prefix>/share/doc/zarvi/copyright, changelog.gz
#
# The game reads assets/ and maps/ under its working folder; the launcher
# runs it in <prefix>/share/zarvi.
include(GNUInstallDirs)

set(ZARVI_APP_ID io.github.zarvigame.zarvi)
set(ZARVI_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zarvi)
set(ZARVI_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zarvi)
set(ZARVI_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zarvi)
set(ZARVI_MAINTAINER "Zarvi developers <zarvi@example.org>")
set(ZARVI_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The programs, out of the way of PATH.
install(TARGETS zarvi zarvi-map RUNTIME DESTINATION ${ZARVI_LIBEXEC_DIR})

# One launcher per program, finding the rest of the install from its own place.
file(RELATIVE_PATH ZARVI_BIN_TO_DATA
     /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZARVI_DATA_DIR})
file(RELATIVE_PATH ZARVI_BIN_TO_LIBEXEC
     /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZARVI_LIBEXEC_DIR})
foreach(ZARVI_LAUNCH_PROGRAM zarvi zarvi-map)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/launcher.sh.in
                 ${ZARVI_DIST_OUT}/bin/${ZARVI_LAUNCH_PROGRAM} @ONLY)
  install(PROGRAMS ${ZARVI_DIST_OUT}/bin/${ZARVI_LAUNCH_PROGRAM}
          DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# Data: the generated assets and the maps of the source tree, except a
# default map, which would replace every level's generated map.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets DESTINATION ${ZARVI_DATA_DIR}
        PATTERN ".generated" EXCLUDE)
file(GLOB ZARVI_SHIPPED_MAPS ${CMAKE_SOURCE_DIR}/maps/*.zarvi)
list(FILTER ZARVI_SHIPPED_MAPS EXCLUDE REGEX "/default\\.zarvi$")
if(ZARVI_SHIPPED_MAPS)
  install(FILES ${ZARVI_SHIPPED_MAPS} DESTINATION ${ZARVI_DATA_DIR}/maps)
endif()

# Desktop integration. The desktop entry names the launcher by its absolute
# path, known only at install time (cpack installs into /usr), so it is
# written then, straight into the install.
install(CODE "
  set(ZARVI_INSTALLED_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zarvi\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${ZARVI_APP_ID}.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/${ZARVI_APP_ID}.desktop.in\" \"\${entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")
")
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ZARVI_APP_ID}.metainfo.xml.in
               ${ZARVI_DIST_OUT}/${ZARVI_APP_ID}.metainfo.xml @ONLY)
install(FILES ${ZARVI_DIST_OUT}/${ZARVI_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the Debian changelog, compressed without time stamps so
# that the same sources give the same package.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${ZARVI_DIST_OUT}/changelog @ONLY)
set(ZARVI_GZIPPED)
foreach(source ${CMAKE_CURRENT_LIST_DIR}/zarvi.6 ${CMAKE_CURRENT_LIST_DIR}/zarvi-map.6
               ${ZARVI_DIST_OUT}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${ZARVI_DIST_OUT}/gz/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARVI_DIST_OUT}/gz
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${source} ${ZARVI_DIST_OUT}/gz/${name}.gz
    DEPENDS ${source}
    VERBATIM)
  list(APPEND ZARVI_GZIPPED ${ZARVI_DIST_OUT}/gz/${name}.gz)
endforeach()
add_custom_target(zarvi_dist_files ALL DEPENDS ${ZARVI_GZIPPED})
install(FILES ${ZARVI_DIST_OUT}/gz/zarvi.6.gz ${ZARVI_DIST_OUT}/gz/zarvi-map.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${ZARVI_DIST_OUT}/gz/changelog.gz
        DESTINATION ${ZARVI_DOC_DIR})

# The Debian package: dependencies computed by dpkg-shlibdeps from the
# programs' libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zarvi developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down action game: a duck on a chill quest for 24 plants")
set(CPACK_PACKAGE_DESCRIPTION
    "A duck crosses three biomes (fields, desert, cave), collects eight plants
on each level, fights skeletons, brutes, bats, slimes and a boss per level,
and talks to a very relaxed plant grower. Clear all three levels to win.
.
Hand-made maps can be played with the --map option and made with the
zarvi-map tool.")
# Install into the staging folder through DESTDIR, so that the prefix the
# install sees (and writes into the desktop entry) is /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZARVI_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
