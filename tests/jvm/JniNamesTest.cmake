# Checks the JNI short names made from class-path settings: cmake -P JniNamesTest.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../jni/JniNames.cmake)

set(cases
  "org/hexstars/engine/HexstarsRenderer=Java_org_hexstars_engine_HexstarsRenderer"
  "com/example/my_game/GL_Renderer=Java_com_example_my_1game_GL_1Renderer"
  "Renderer=Java_Renderer"
  "a_/b__c/D=Java_a_1_b_1_1c_D")
set(failures 0)
foreach(case ${cases})
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 class_path)
  list(GET parts 1 expected)
  hexstars_jni_class_prefix(actual "${class_path}")
  if(NOT actual STREQUAL expected)
    message("FAIL ${class_path}: expected ${expected}, got ${actual}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} JNI name(s) wrong")
endif()
message("JNI names as expected")
