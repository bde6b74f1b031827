# bricktrack_include_folder(target PUBLIC|PRIVATE <name> <folder>)
#
# Lets `target` (and, when PUBLIC, whoever links it) include the headers of <folder> as
# "<name>/...", and nothing else of the tree around it. The include root is a folder of the
# build tree that holds a single link, <name> -> <folder>, so a module that has not declared an
# edge to another cannot reach that module's headers by accident: the compiler does not find
# them. The allowed edges themselves are listed in docs/architecture.md.
function(bricktrack_include_folder target scope name folder)
  string(MAKE_C_IDENTIFIER "${target}-${scope}-${name}" root_name)
  set(root ${CMAKE_BINARY_DIR}/include-folders/${root_name})
  get_filename_component(parent ${root}/${name} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${name})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
