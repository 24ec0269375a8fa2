# Holds the includes of one layered library's folder that name its group's folders ("game/...",
# "engine/...") against the folders it may include from (cmake/BrimloweLayers.cmake).
#   LIBRARY  the library's name, for the message
#   GROUP    the group's folder, from the project's root (game, engine)
#   FOLDER   the library's folder, from the project's root (game/stage)
#   ALLOWED  comma-separated folders of the library and of every library it stands on
#   FOLDERS  comma-separated folders of all the group's libraries
#   ROOT     the project's root
#   STAMP    the file written when every include is allowed
cmake_minimum_required(VERSION 3.22)
string(REPLACE "," ";" _allowed "${ALLOWED}")
string(REPLACE "," ";" _folders "${FOLDERS}")

# The folder of the library that owns a path: the longest library folder it lies in.
function(owner_of path out)
  set(_owner "")
  foreach(_folder ${_folders})
    string(LENGTH "${_folder}" _length)
    string(LENGTH "${_owner}" _owner_length)
    string(FIND "${path}" "${_folder}/" _at)
    if(_at EQUAL 0 AND _length GREATER _owner_length)
      set(_owner ${_folder})
    endif()
  endforeach()
  set(${out} "${_owner}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _files RELATIVE ${ROOT} ${ROOT}/${FOLDER}/*.h ${ROOT}/${FOLDER}/*.cpp)
set(_faults)
foreach(_file ${_files})
  owner_of(${_file} _file_owner)
  if(NOT _file_owner STREQUAL FOLDER)
    continue()  # a folder of another library below this one
  endif()
  file(STRINGS ${ROOT}/${_file} _includes REGEX "^#include \"${GROUP}/")
  foreach(_line ${_includes})
    string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" _include "${_line}")
    owner_of(${_include} _include_owner)
    if(NOT _include_owner IN_LIST _allowed)
      list(APPEND _faults "  ${_file}: ${_include}")
    endif()
  endforeach()
endforeach()
if(_faults)
  list(JOIN _faults "\n" _text)
  message(FATAL_ERROR "${LIBRARY} includes from folders it does not stand on (docs/layers.md, docs/engine-layers.md):\n${_text}")
endif()
file(WRITE ${STAMP} "")
