# Every library the build needs comes from Debian packages installed by scripts/setup (the
# phone build: from the NDK and the two source folders below). A missing one stops the
# configuration with the package to install.

function(hexstars_require found what package)
  if(NOT ${found})
    message(FATAL_ERROR "Missing ${what}: install the Debian package '${package}' (run scripts/setup)")
  endif()
endfunction()

# The phone build has no Debian packages: it builds pugixml from source and takes the stb
# headers from a folder, both given here or fetched at pinned releases (the app's Gradle build
# turns the fetch on; no build on a development machine or CI fetches anything).
set(HEXSTARS_PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml source folder (holding src/pugixml.cpp) to build from, instead of the system library")
set(HEXSTARS_STB_SOURCE_DIR "" CACHE PATH "stb source folder (holding stb_image.h) to use, instead of the system headers")
option(HEXSTARS_FETCH_DEPENDENCIES "App build: fetch pugixml and the stb headers at their pinned releases" OFF)
if(HEXSTARS_FETCH_DEPENDENCIES)
  include(${CMAKE_CURRENT_LIST_DIR}/FetchDependencies.cmake)
endif()

if(HEXSTARS_STB_SOURCE_DIR)
  # The engine includes <stb/stb_image.h>, the packaged layout; a source folder has the headers
  # at its top.
  set(stb_staged "${CMAKE_BINARY_DIR}/stb-include")
  file(GLOB stb_headers "${HEXSTARS_STB_SOURCE_DIR}/stb_*.h")
  hexstars_require(stb_headers "stb headers in ${HEXSTARS_STB_SOURCE_DIR}" "libstb-dev")
  file(COPY ${stb_headers} DESTINATION "${stb_staged}/stb")
  set(STB_INCLUDE_DIR "${stb_staged}" CACHE PATH "stb headers (folder holding stb/)" FORCE)
else()
  find_path(STB_INCLUDE_DIR stb/stb_image.h PATHS /usr/include)
endif()
hexstars_require(STB_INCLUDE_DIR "stb headers" "libstb-dev")

if(HEXSTARS_PUGIXML_SOURCE_DIR)
  if(NOT EXISTS "${HEXSTARS_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
    message(FATAL_ERROR "HEXSTARS_PUGIXML_SOURCE_DIR=${HEXSTARS_PUGIXML_SOURCE_DIR} holds no src/pugixml.cpp")
  endif()
  add_library(pugixml_from_source STATIC "${HEXSTARS_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
  target_include_directories(pugixml_from_source SYSTEM PUBLIC "${HEXSTARS_PUGIXML_SOURCE_DIR}/src")
  add_library(pugixml::pugixml ALIAS pugixml_from_source)
else()
  find_package(pugixml QUIET)
  hexstars_require(pugixml_FOUND "pugixml" "libpugixml-dev")
endif()

find_library(GLESV2_LIBRARY GLESv2)
find_path(GLES2_INCLUDE_DIR GLES2/gl2.h)
hexstars_require(GLESV2_LIBRARY "OpenGL ES 2.0" "libgles-dev")
hexstars_require(GLES2_INCLUDE_DIR "OpenGL ES 2.0 headers" "libgles-dev")
find_library(EGL_LIBRARY EGL)
find_path(EGL_INCLUDE_DIR EGL/egl.h)
hexstars_require(EGL_LIBRARY "EGL" "libegl-dev")
hexstars_require(EGL_INCLUDE_DIR "EGL headers" "libegl-dev")

if(ANDROID)
  # The engine's log goes to logcat there.
  find_library(ANDROID_LOG_LIBRARY log)
  if(NOT ANDROID_LOG_LIBRARY)
    message(FATAL_ERROR "Missing Android's log library (liblog): is the NDK's toolchain file in use?")
  endif()
endif()

# The phone library needs nothing more (its JNI header comes with the NDK, or the JDK below).
if(HEXSTARS_LIBRARY_ONLY AND ANDROID)
  return()
endif()

find_package(Java 17 QUIET COMPONENTS Development)
hexstars_require(Java_JAVAC_EXECUTABLE "the Java compiler" "openjdk-17-jdk-headless")
# FindJNI looks in JAVA_HOME; derive it from the javac found above when it is not set.
if(NOT DEFINED ENV{JAVA_HOME})
  get_filename_component(_javac_real "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(_jdk_home "${_javac_real}" DIRECTORY)
  get_filename_component(_jdk_home "${_jdk_home}" DIRECTORY)
  set(JAVA_HOME "${_jdk_home}")
endif()
find_package(JNI QUIET COMPONENTS JVM)
hexstars_require(JNI_INCLUDE_DIRS "the JNI headers" "openjdk-17-jdk-headless")
if(HEXSTARS_LIBRARY_ONLY)
  return()
endif()

find_package(SQLite3 QUIET)
hexstars_require(SQLite3_FOUND "SQLite 3" "libsqlite3-dev")

find_package(PkgConfig)
hexstars_require(PKG_CONFIG_FOUND "pkg-config" "pkg-config")
pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
hexstars_require(SDL2_FOUND "SDL2" "libsdl2-dev")
pkg_check_modules(SDL2_MIXER QUIET IMPORTED_TARGET SDL2_mixer)
hexstars_require(SDL2_MIXER_FOUND "SDL2_mixer" "libsdl2-mixer-dev")

find_package(GTest QUIET)
hexstars_require(GTest_FOUND "GoogleTest" "libgtest-dev")

if(HEXSTARS_BENCH)
  find_package(benchmark QUIET)
  hexstars_require(benchmark_FOUND "Google Benchmark" "libbenchmark-dev")
endif()

find_package(Threads REQUIRED)
