# The app's CMake configuration on this machine: the tree configured as the Gradle build does
# (only the phone library, test hooks off) with the stb headers taken from a source folder,
# then libhexstars built and checked for what it needs and exports. What differs on the SDK
# machine is the NDK's compiler and sysroot, and the fetched sources.
# usage: cmake -DTREE=... -DBUILD=... -DCXX=... -DSTB=... -DCHECK=... -DEXPORTS=... -DPAGES=... -P LibraryOnly.cmake
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${what} failed")
  endif()
endfunction()

run("configuring the phone library alone" "${CMAKE_COMMAND}" -S "${TREE}" -B "${BUILD}" -G Ninja
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_COMPILER=${CXX}"
  -DHEXSTARS_LIBRARY_ONLY=ON -DHEXSTARS_TEST_HOOKS=OFF "-DHEXSTARS_STB_SOURCE_DIR=${STB}")

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" --target help OUTPUT_VARIABLE targets)
foreach(absent hexstars hexstars_java engine_test libhexstars_dependencies)
  if(targets MATCHES "(^|\n)${absent}:")
    message(FATAL_ERROR "the phone library's build also has the target ${absent}")
  endif()
endforeach()

run("building libhexstars with the test hooks off" "${CMAKE_COMMAND}" --build "${BUILD}" --target libhexstars -j 4)
run("checking the library" "${CHECK}" "${BUILD}/jni/libhexstars.so" ${EXPORTS})
run("checking the library's segments for 16 KB pages" "${PAGES}" "${BUILD}/jni/libhexstars.so")
