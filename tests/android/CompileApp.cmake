# Compiles the stand-ins, then the app's Java against them (language level 8, as the module
# declares), then the app suites, into OUT. Each step fails with javac's own messages.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
function(javac what)
  execute_process(COMMAND "${JAVAC}" ${FLAGS} ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${what} do not compile")
  endif()
  message(STATUS "${what} compile")
endfunction()
javac("the Android stand-ins" -cp "${CLASSPATH}" -d "${OUT}" ${STANDINS})
javac("the app's classes" --release 8 -cp "${OUT}:${CLASSPATH}" -d "${OUT}" ${APP})
javac("the app suites" -cp "${OUT}:${CLASSPATH}" -d "${OUT}" ${SUITES})
