# The browser build (emscripten's toolchain): the engine, its GLES2 renderer and the game as
# WebAssembly. pugixml is compiled from Debian's source package, which scripts/web unpacks into
# the build folder. The stb headers and the JNI headers (declarations only: a page has no Java
# VM, the game's JNI paths stay unused) are the system's, linked into a folder of their own so
# that no other system header reaches the WebAssembly compile.

set(HEXSTARS_PUGIXML_SOURCE "" CACHE PATH "pugixml's unpacked source package (scripts/web fetches it)")
if(NOT EXISTS "${HEXSTARS_PUGIXML_SOURCE}/src/pugixml.cpp")
  message(FATAL_ERROR "pugixml's source is not at '${HEXSTARS_PUGIXML_SOURCE}': build the page with scripts/web")
endif()
add_library(pugixml STATIC "${HEXSTARS_PUGIXML_SOURCE}/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${HEXSTARS_PUGIXML_SOURCE}/src")

set(HEXSTARS_WEB_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${HEXSTARS_WEB_HEADERS}")

if(NOT EXISTS /usr/include/stb/stb_image.h)
  message(FATAL_ERROR "Missing stb headers: install the Debian package 'libstb-dev' (run scripts/setup)")
endif()
file(CREATE_LINK /usr/include/stb "${HEXSTARS_WEB_HEADERS}/stb" SYMBOLIC)

file(GLOB _jni_headers /usr/lib/jvm/*/include/jni.h)
list(SORT _jni_headers)
list(GET _jni_headers 0 _jni_header)
if(NOT _jni_header)
  message(FATAL_ERROR "Missing the JNI headers: install the Debian package 'openjdk-17-jdk-headless' (run scripts/setup)")
endif()
get_filename_component(_jni_dir "${_jni_header}" DIRECTORY)
file(CREATE_LINK "${_jni_dir}/jni.h" "${HEXSTARS_WEB_HEADERS}/jni.h" SYMBOLIC)
file(CREATE_LINK "${_jni_dir}/linux/jni_md.h" "${HEXSTARS_WEB_HEADERS}/jni_md.h" SYMBOLIC)

set(STB_INCLUDE_DIR "${HEXSTARS_WEB_HEADERS}")
set(JNI_INCLUDE_DIRS "${HEXSTARS_WEB_HEADERS}")

# The page's tests drive the browser with Debian's python3-selenium, installed for Debian's python.
find_program(HEXSTARS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT HEXSTARS_PYTHON)
  message(FATAL_ERROR "Missing python3: install the Debian package 'python3' (run scripts/setup)")
endif()
