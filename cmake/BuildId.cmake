# Writes ${OUT}: the build id a recording of a run names, "<commit>" or "<commit>+changes"
# when tracked files differ from it (or the project version where there is no git). Run at
# every build, so a commit made since the last configure counts; the file is rewritten only
# when the id changes, so nothing rebuilds otherwise.
find_package(Git QUIET)
set(id "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND commit)
    set(id ${commit})
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} status --porcelain
                            --untracked-files=no -- engine game app
                    OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(changes)
      set(id "${id}+changes")
    endif()
  endif()
endif()
if(NOT id)
  set(id "v${VERSION}")
endif()
set(text "#pragma once\n#define BRICKTRACK_BUILD_ID \"${id}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
