# Every program the README runs from build/release/ is one that ./play builds, so its path
# exists after ./play.
#   cmake -DREADME=README.md -DPLAY=play -P ReadmeToolPaths.cmake
file(READ ${README} readme)
file(READ ${PLAY} play)
string(REGEX MATCHALL "build/release/[A-Za-z0-9_/.-]+" paths "${readme}")
list(REMOVE_DUPLICATES paths)
if(NOT paths)
  message(FATAL_ERROR "${README} names no program under build/release/")
endif()
string(REGEX MATCH "--target[^>\n]*(\\\\\n[^>\n]*)*" targets "${play}")
set(missing)
foreach(path IN LISTS paths)
  get_filename_component(program ${path} NAME)
  if(NOT targets MATCHES "(^|[ \t])${program}([ \t\\\\]|$)")
    list(APPEND missing ${path})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${README} runs programs that ./play does not build: ${missing}\n"
                      "./play builds: ${targets}")
endif()
