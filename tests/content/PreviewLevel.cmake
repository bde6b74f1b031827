# Previews a level with the level tool into a fresh folder and checks both pictures: each a PNG
# of the size asked for.
#   cmake -DTOOL=exe [-DEMULATOR=cmd] -DCONTENT=dir -DLEVEL=n -DOUT=folder
#         -DWIDTH=w -DHEIGHT=h -P PreviewLevel.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EMULATOR} ${TOOL} preview ${LEVEL} --screenshot ${OUT}/level.png
                        --content ${CONTENT} --width ${WIDTH} --height ${HEIGHT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "preview exited with ${code}\nstdout:\n${out}\nstderr:\n${err}")
endif()
foreach(view top start)
  set(png ${OUT}/level-${view}.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "${png} was not written\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  # The PNG signature, then the IHDR chunk: width and height as big-endian 32-bit numbers.
  file(READ ${png} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 8 widthHex)
  string(SUBSTRING "${head}" 40 8 heightHex)
  math(EXPR width "0x${widthHex}")
  math(EXPR height "0x${heightHex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL WIDTH OR NOT height EQUAL HEIGHT)
    message(FATAL_ERROR "${png}: expected a ${WIDTH}x${HEIGHT} PNG, got ${width}x${height} "
                        "(signature ${signature})")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
