# The libraries of the browser build, from the folder scripts/setup-web fills: SDL2 and zlib
# built for WebAssembly from Debian's source packages, and copies of the header-only
# packages (GLM, nlohmann-json, stb, CLI11), so no host header is ever on the include path.
set(BRICKTRACK_WASM_PREFIX "" CACHE PATH "Folder of the WebAssembly libraries (scripts/setup-web prints it)")
if(NOT BRICKTRACK_WASM_PREFIX OR NOT EXISTS "${BRICKTRACK_WASM_PREFIX}/.complete")
  message(FATAL_ERROR "The web build needs its libraries: run scripts/setup-web and pass the folder it "
                      "prints as BRICKTRACK_WASM_PREFIX (scripts/build-web does both)")
endif()
set(_wasm "${BRICKTRACK_WASM_PREFIX}")

function(bricktrack_wasm_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
endfunction()

bricktrack_wasm_library(ZLIB::ZLIB INCLUDES "${_wasm}/include" LIBS "${_wasm}/lib/libz.a")
bricktrack_wasm_library(glm::glm INCLUDES "${_wasm}/include")
bricktrack_wasm_library(nlohmann_json::nlohmann_json INCLUDES "${_wasm}/include")
bricktrack_wasm_library(CLI11::CLI11 INCLUDES "${_wasm}/include")
set(STB_INCLUDE_DIR "${_wasm}/include/stb")
set(SDL2_DIR "${_wasm}/lib/cmake/SDL2")
