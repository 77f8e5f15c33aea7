# What `cmake --install` puts on a system, and the Debian package `cpack -G DEB` makes of it.
# Only the desktop player and its data are installed (component "player"; the package's own
# layout is component "package"); tests, benchmarks and the phone library have no install rules.
#
# The paths below are fixed rather than taken from GNUInstallDirs: the player finds its assets
# at ../share/hexstars/assets beside its own binary, so bin/ (games/ in the package) and share/
# must stay siblings.

set(HEXSTARS_APP_ID "org.hexstars.Hexstars")
set(_data "${PROJECT_SOURCE_DIR}/desktop/data")
# The project has no mail address of its own yet (the README says so). The package's maintainer
# field and changelog name the developers at the reserved .invalid domain, which says plainly
# that the address reaches no one, rather than an address nobody reads.
set(HEXSTARS_CONTACT "The Hexstars developers <nobody@hexstars.invalid>")
# Debian's copy of the fallback font, which the package links to instead of carrying its own.
set(HEXSTARS_SYSTEM_SANS "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

# Manual page and changelog are installed compressed, as man-db and Debian expect them; -n
# keeps the bytes the same on every build.
set(_man_page "${CMAKE_BINARY_DIR}/desktop/hexstars.6.gz")
set(_changelog "${CMAKE_BINARY_DIR}/desktop/changelog.gz")
add_custom_command(OUTPUT "${_man_page}"
  COMMAND gzip -9 -n -c "${_data}/hexstars.6" > "${_man_page}"
  DEPENDS "${_data}/hexstars.6"
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_command(OUTPUT "${_changelog}"
  COMMAND gzip -9 -n -c "${_data}/changelog" > "${_changelog}"
  DEPENDS "${_data}/changelog"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(hexstars_install_docs ALL DEPENDS "${_man_page}" "${_changelog}")

# The fallback font in the package: a relative link into fonts-dejavu-core's folder, as Debian
# asks of links within /usr (share/hexstars/assets/fonts up to share).
set(_font_link "${CMAKE_BINARY_DIR}/desktop/package/DejaVuSans.ttf")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/desktop/package")
file(RELATIVE_PATH _font_target "/usr/share/hexstars/assets/fonts" "${HEXSTARS_SYSTEM_SANS}")
file(CREATE_LINK "${_font_target}" "${_font_link}" SYMBOLIC)

# Everything installed, once as `cmake --install` puts it under a prefix (component "player":
# the binary in bin/, the assets whole) and once as the Debian package holds it (component
# "package", installed only when asked for: the binary in games/ as Debian puts games, the
# fallback font a link to the system's (whose package carries its licence), the lintian
# overrides).
function(hexstars_install component bindir)
  set(_extra)
  if(component STREQUAL "package")
    set(_extra EXCLUDE_FROM_ALL)
  endif()
  install(TARGETS hexstars RUNTIME DESTINATION ${bindir} COMPONENT ${component} ${_extra})
  if(component STREQUAL "package" AND CMAKE_OBJCOPY)
    # The compilers' version notes serve no one in a package (Debian's own builds drop them).
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${bindir}/hexstars\")"
            COMPONENT ${component} ${_extra})
  endif()
  if(component STREQUAL "package")
    install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/hexstars/assets
            COMPONENT ${component} ${_extra} PATTERN "DejaVuSans.*" EXCLUDE)
    install(FILES "${_font_link}" DESTINATION share/hexstars/assets/fonts COMPONENT ${component} ${_extra})
    install(FILES "${_data}/lintian-overrides" DESTINATION share/lintian/overrides RENAME hexstars
            COMPONENT ${component} ${_extra})
  else()
    install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/hexstars/assets COMPONENT ${component})
  endif()
  install(FILES "${_data}/${HEXSTARS_APP_ID}.desktop" DESTINATION share/applications COMPONENT ${component} ${_extra})
  install(FILES "${_data}/${HEXSTARS_APP_ID}.metainfo.xml" DESTINATION share/metainfo COMPONENT ${component} ${_extra})
  foreach(size 16 32 48 64 128 256 512)
    install(FILES "${PROJECT_SOURCE_DIR}/desktop/icons/hexstars-${size}.png"
            DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME ${HEXSTARS_APP_ID}.png COMPONENT ${component} ${_extra})
  endforeach()
  install(FILES "${_man_page}" DESTINATION share/man/man6 COMPONENT ${component} ${_extra})
  install(FILES "${_data}/copyright" "${_changelog}" DESTINATION share/doc/hexstars COMPONENT ${component} ${_extra})
endfunction()
hexstars_install(player bin)
hexstars_install(package games)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexstars)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Hexstars developers")
set(CPACK_PACKAGE_CONTACT "${HEXSTARS_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: pop groups of same-coloured stars")
set(CPACK_PACKAGE_DESCRIPTION "\
Hexstars is a casual puzzle game on a staggered board of hexagons.
Select a group of same-coloured stars and pop it: the bigger the
group, the more points. Each level has a target score; a magic star
and a refresh help when the board runs out of good groups.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Hexstars;package;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the linked libraries (SQLite, pugixml, GLESv2, EGL, the C and C++
# runtimes). SDL2 and SDL_mixer are opened at run time (SdlLibrary, MixerLibrary), which it
# cannot see, so they are named here; 2.0.5 brought the newest SDL call the player makes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fallback font is fonts-dejavu-core's own (linked from the assets).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.5), libsdl2-mixer-2.0-0, fonts-dejavu-core")
# Mesa's drivers draw the headless picture where no other GL driver is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
