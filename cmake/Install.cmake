# What `cmake --install` puts on a system, and the Debian package `cpack -G DEB` makes of it.
# Only the desktop player and its data are installed (component "player"); tests, benchmarks
# and the phone library have no install rules.
#
# The paths below are fixed rather than taken from GNUInstallDirs: the player finds its assets
# at ../share/hexstars/assets beside its own binary, so bin/ and share/ must stay siblings.

set(HEXSTARS_APP_ID "org.hexstars.Hexstars")
set(HEXSTARS_HOMEPAGE "https://hexstars.org")
set(_data "${PROJECT_SOURCE_DIR}/desktop/data")

install(TARGETS hexstars RUNTIME DESTINATION bin COMPONENT player)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/hexstars/assets COMPONENT player)
install(FILES "${_data}/${HEXSTARS_APP_ID}.desktop" DESTINATION share/applications COMPONENT player)
install(FILES "${_data}/${HEXSTARS_APP_ID}.metainfo.xml" DESTINATION share/metainfo COMPONENT player)
foreach(size 16 32 48 64 128 256 512)
  install(FILES "${PROJECT_SOURCE_DIR}/desktop/icons/hexstars-${size}.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${HEXSTARS_APP_ID}.png COMPONENT player)
endforeach()

# Manual pages are installed compressed, as man-db expects them; -n keeps the bytes the same on
# every build.
set(_man_page "${CMAKE_BINARY_DIR}/desktop/hexstars.6.gz")
add_custom_command(OUTPUT "${_man_page}"
  COMMAND gzip -9 -n -c "${_data}/hexstars.6" > "${_man_page}"
  DEPENDS "${_data}/hexstars.6"
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(hexstars_man_page ALL DEPENDS "${_man_page}")
install(FILES "${_man_page}" DESTINATION share/man/man6 COMPONENT player)
install(FILES "${_data}/copyright" DESTINATION share/doc/hexstars COMPONENT player)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexstars)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Hexstars developers")
set(CPACK_PACKAGE_CONTACT "The Hexstars developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: pop groups of same-coloured stars")
set(CPACK_PACKAGE_DESCRIPTION "\
Hexstars is a casual puzzle game on a staggered board of hexagons. Select a group of
same-coloured stars and pop it: the bigger the group, the more points. Each level has a
target score; a magic star and a refresh help when the board runs out of good groups.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Hexstars;player;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HEXSTARS_HOMEPAGE}")
# dpkg-shlibdeps finds the linked libraries (SQLite, pugixml, GLESv2, EGL, the C and C++
# runtimes). SDL2 and SDL_mixer are opened at run time (SdlLibrary, MixerLibrary), which it
# cannot see, so they are named here; 2.0.5 brought the newest SDL call the player makes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.5), libsdl2-mixer-2.0-0")
# Mesa's drivers draw the headless picture where no other GL driver is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
