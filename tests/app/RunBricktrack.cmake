# Runs `bricktrack --headless` once and checks its exit code and what it printed.
#   cmake -DBRICKTRACK=exe [-DEMULATOR=cmd] -DSCENE=file -DFRAMES=n [-DCONTENT=dir]
#         -DEXPECT_CODE=n -DEXPECT_OUTPUT=regex -P RunBricktrack.cmake
# or, for other options, -DARGS="--levels 0-2" in place of SCENE and FRAMES (split at spaces;
# --headless is added).
if(DEFINED ARGS)
  separate_arguments(args UNIX_COMMAND "--headless ${ARGS}")
else()
  set(args --headless --scene ${SCENE} --frames ${FRAMES})
endif()
if(CONTENT)
  list(APPEND args --content ${CONTENT})
endif()
execute_process(COMMAND ${EMULATOR} ${BRICKTRACK} ${args}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match '${EXPECT_OUTPUT}'\nstdout:\n${out}\nstderr:\n${err}")
endif()
