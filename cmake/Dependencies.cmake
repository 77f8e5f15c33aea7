# Every library the build needs comes from Debian packages installed by scripts/setup.
# A missing one stops the configuration with the package to install.

function(hexstars_require found what package)
  if(NOT ${found})
    message(FATAL_ERROR "Missing ${what}: install the Debian package '${package}' (run scripts/setup)")
  endif()
endfunction()

find_package(PkgConfig)
hexstars_require(PKG_CONFIG_FOUND "pkg-config" "pkg-config")

find_path(STB_INCLUDE_DIR stb/stb_image.h PATHS /usr/include)
hexstars_require(STB_INCLUDE_DIR "stb headers" "libstb-dev")

find_package(pugixml QUIET)
hexstars_require(pugixml_FOUND "pugixml" "libpugixml-dev")

find_library(GLESV2_LIBRARY GLESv2)
find_path(GLES2_INCLUDE_DIR GLES2/gl2.h)
hexstars_require(GLESV2_LIBRARY "OpenGL ES 2.0" "libgles-dev")
hexstars_require(GLES2_INCLUDE_DIR "OpenGL ES 2.0 headers" "libgles-dev")
find_library(EGL_LIBRARY EGL)
find_path(EGL_INCLUDE_DIR EGL/egl.h)
hexstars_require(EGL_LIBRARY "EGL" "libegl-dev")
hexstars_require(EGL_INCLUDE_DIR "EGL headers" "libegl-dev")

find_package(SQLite3 QUIET)
hexstars_require(SQLite3_FOUND "SQLite 3" "libsqlite3-dev")

pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
hexstars_require(SDL2_FOUND "SDL2" "libsdl2-dev")
pkg_check_modules(SDL2_MIXER QUIET IMPORTED_TARGET SDL2_mixer)
hexstars_require(SDL2_MIXER_FOUND "SDL2_mixer" "libsdl2-mixer-dev")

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

find_package(GTest QUIET)
hexstars_require(GTest_FOUND "GoogleTest" "libgtest-dev")

if(HEXSTARS_BENCH)
  find_package(benchmark QUIET)
  hexstars_require(benchmark_FOUND "Google Benchmark" "libbenchmark-dev")
endif()

find_package(Threads REQUIRED)
