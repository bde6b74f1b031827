# Bullet as every build of the game links it: built from Debian's source for this build's
# target by scripts/setup-bullet (the same floats on every target; see that script), imported
# as Bullet::Bullet. The script runs at every configure and returns at once when its cached
# build is current; a change to the float functions or the patch configures and rebuilds again.
set(BRICKTRACK_BULLET_PREFIX "" CACHE PATH
    "Folder of a Bullet built by scripts/setup-bullet (empty: the script is run for this target)")
set(_bullet_prefix "${BRICKTRACK_BULLET_PREFIX}")
if(NOT _bullet_prefix)
  if(EMSCRIPTEN)
    set(_bullet_target web)
  elseif(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(_bullet_target arm64)
  else()
    set(_bullet_target native)
  endif()
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/setup-bullet ${_bullet_target}
                  OUTPUT_VARIABLE _bullet_out RESULT_VARIABLE _bullet_status)
  if(NOT _bullet_status EQUAL 0)
    message(FATAL_ERROR "scripts/setup-bullet ${_bullet_target} failed (its message is above)")
  endif()
  string(STRIP "${_bullet_out}" _bullet_out)
  string(REGEX REPLACE ".*\n" "" _bullet_prefix "${_bullet_out}")
endif()
if(NOT EXISTS "${_bullet_prefix}/.complete")
  message(FATAL_ERROR "No Bullet build in '${_bullet_prefix}' (scripts/setup-bullet makes one)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/scripts/setup-bullet ${CMAKE_SOURCE_DIR}/scripts/bullet/same-floats.patch
             ${CMAKE_SOURCE_DIR}/engine/include/engine/core/PortableMath.h)

add_library(Bullet::Bullet INTERFACE IMPORTED GLOBAL)
target_include_directories(Bullet::Bullet SYSTEM INTERFACE "${_bullet_prefix}/include/bullet")
# btScalar.h includes the engine's float functions, so whoever includes Bullet sees engine/core.
target_link_libraries(Bullet::Bullet INTERFACE "${_bullet_prefix}/lib/libBulletDynamics.a"
                      "${_bullet_prefix}/lib/libBulletCollision.a" "${_bullet_prefix}/lib/libLinearMath.a"
                      engine_core)
message(STATUS "Bullet: ${_bullet_prefix}")
