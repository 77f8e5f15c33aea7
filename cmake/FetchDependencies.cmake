# The app build's two sources from outside the NDK, fetched at pinned releases: pugixml by its
# release archive and checksum, the stb headers by commit (the snapshot the tree is tested
# with on Debian). Only the app's Gradle build turns this on (HEXSTARS_FETCH_DEPENDENCIES);
# a folder given in HEXSTARS_PUGIXML_SOURCE_DIR or HEXSTARS_STB_SOURCE_DIR is used instead.
include(FetchContent)

if(NOT HEXSTARS_PUGIXML_SOURCE_DIR)
  # SOURCE_SUBDIR names a folder without a CMakeLists.txt: the source is unpacked, not added
  # as a project; Dependencies.cmake compiles its one source file.
  FetchContent_Declare(hexstars_pugixml
    URL https://github.com/zeux/pugixml/releases/download/v1.13/pugixml-1.13.tar.gz
    URL_HASH SHA256=40c0b3914ec131485640fa57e55bf1136446026b41db91c1bef678186a12abbe
    SOURCE_SUBDIR unpacked-only)
  FetchContent_MakeAvailable(hexstars_pugixml)
  set(HEXSTARS_PUGIXML_SOURCE_DIR "${hexstars_pugixml_SOURCE_DIR}")
endif()

if(NOT HEXSTARS_STB_SOURCE_DIR)
  FetchContent_Declare(hexstars_stb
    GIT_REPOSITORY https://github.com/nothings/stb.git
    # Debian's libstb 0.0~git20220908.8b5f1f3; a full clone, so that git resolves the short id.
    GIT_TAG 8b5f1f3
    GIT_SHALLOW OFF
    SOURCE_SUBDIR unpacked-only)
  FetchContent_MakeAvailable(hexstars_stb)
  set(HEXSTARS_STB_SOURCE_DIR "${hexstars_stb_SOURCE_DIR}")
endif()
