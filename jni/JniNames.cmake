# JNI's short name of a native method's class: "Java_" then the class path with "_" escaped
# as "_1" and "/" turned into "_". Class paths with other characters (which would need the
# "_0xxxx", "_2" and "_3" escapes) are refused instead.
function(hexstars_jni_class_prefix out class_path)
  if(NOT class_path MATCHES "^[A-Za-z][A-Za-z0-9_]*(/[A-Za-z][A-Za-z0-9_]*)*$")
    message(FATAL_ERROR "'${class_path}' is not a slash-separated Java class name of letters, digits and '_'")
  endif()
  string(REPLACE "_" "_1" mangled "${class_path}")
  string(REPLACE "/" "_" mangled "${mangled}")
  set(${out} "Java_${mangled}" PARENT_SCOPE)
endfunction()
