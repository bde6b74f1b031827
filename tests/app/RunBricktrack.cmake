# Runs `bricktrack --headless` once and checks its exit code and what it printed.
#   cmake -DBRICKTRACK=exe [-DEMULATOR=cmd] -DSCENE=file -DFRAMES=n [-DCONTENT=dir]
#         -DEXPECT_CODE=n -DEXPECT_OUTPUT=regex -P RunBricktrack.cmake
# or, for other options, -DARGS="--levels 0-2" in place of SCENE and FRAMES (split at spaces;
# --headless is added). -DDATA=dir adds --data with a fresh, empty dir; -DFILE_SIZE_LIMIT=bytes
# runs it under that limit on the size of any file it writes (prlimit).
if(DEFINED ARGS)
  separate_arguments(args UNIX_COMMAND "--headless ${ARGS}")
else()
  set(args --headless --scene ${SCENE} --frames ${FRAMES})
endif()
if(CONTENT)
  list(APPEND args --content ${CONTENT})
endif()
if(DATA)
  file(REMOVE_RECURSE ${DATA})
  file(MAKE_DIRECTORY ${DATA})
  list(APPEND args --data ${DATA})
endif()
set(limit)
if(FILE_SIZE_LIMIT)
  set(limit prlimit --fsize=${FILE_SIZE_LIMIT} --)
endif()
execute_process(COMMAND ${limit} ${EMULATOR} ${BRICKTRACK} ${args}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match '${EXPECT_OUTPUT}'\nstdout:\n${out}\nstderr:\n${err}")
endif()
