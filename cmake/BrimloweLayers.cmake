# One-way layers: a group of libraries (the engine's, the game's), each one folder standing on the libraries
# it names. The proofs show that no library calls or includes one it does not stand on (docs/layers.md,
# docs/engine-layers.md).

# Records library NAME of GROUP as the folder FOLDER (from the project's root), standing on the libraries
# after DEPS; a dependency that is not a library of the group (a package, another group) adds no folder.
function(brimlowe_layer group name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY BRIMLOWE_LAYERS_${group} ${name})
  set_property(GLOBAL PROPERTY BRIMLOWE_LAYER_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY BRIMLOWE_LAYER_DEPS_${name} ${ARG_DEPS})
endfunction()

# The proofs for every library of GROUP, built by TARGET: each library linked whole with its dependencies
# alone (an undefined name is a call upward), and each source's `#include "GROUP/..."` held against the
# folders of the library and of the libraries it stands on (cmake/BrimloweLayerIncludes.cmake).
function(brimlowe_layer_proofs group target)
  set(_link_main ${CMAKE_CURRENT_BINARY_DIR}/layer_link_main.cpp)
  file(CONFIGURE OUTPUT ${_link_main} CONTENT "int main() { return 0; }\n")
  get_property(_libraries GLOBAL PROPERTY BRIMLOWE_LAYERS_${group})
  set(_all_folders)
  foreach(_lib ${_libraries})
    get_property(_folder GLOBAL PROPERTY BRIMLOWE_LAYER_FOLDER_${_lib})
    list(APPEND _all_folders ${_folder})
  endforeach()
  string(REPLACE ";" "," _all_folders_arg "${_all_folders}")
  set(_script ${PROJECT_SOURCE_DIR}/cmake/BrimloweLayerIncludes.cmake)
  set(_stamps)
  foreach(_lib ${_libraries})
    add_executable(${_lib}_links ${_link_main})
    target_link_libraries(${_lib}_links PRIVATE -Wl,--whole-archive $<TARGET_FILE:${_lib}>
                          -Wl,--no-whole-archive ${_lib})

    # The folders the library may include from: its own and those of every library it stands on.
    set(_allowed)
    set(_todo ${_lib})
    set(_seen)
    while(_todo)
      list(POP_FRONT _todo _next)
      if(_next IN_LIST _seen)
        continue()
      endif()
      list(APPEND _seen ${_next})
      get_property(_folder GLOBAL PROPERTY BRIMLOWE_LAYER_FOLDER_${_next})
      if(_folder)
        list(APPEND _allowed ${_folder})
      endif()
      get_property(_deps GLOBAL PROPERTY BRIMLOWE_LAYER_DEPS_${_next})
      list(APPEND _todo ${_deps})
    endwhile()
    get_property(_folder GLOBAL PROPERTY BRIMLOWE_LAYER_FOLDER_${_lib})
    get_target_property(_sources ${_lib} SOURCES)
    file(GLOB_RECURSE _headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_folder}/*.h)
    set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/layers/${_lib}.checked)
    string(REPLACE ";" "," _allowed_arg "${_allowed}")
    add_custom_command(
      OUTPUT ${_stamp}
      COMMAND ${CMAKE_COMMAND} -DLIBRARY=${_lib} -DGROUP=${group} -DFOLDER=${_folder} "-DALLOWED=${_allowed_arg}"
              "-DFOLDERS=${_all_folders_arg}" -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${_stamp} -P ${_script}
      DEPENDS ${_sources} ${_headers} ${_script}
      COMMENT "Checking the includes of ${_lib} against its layers"
      VERBATIM)
    list(APPEND _stamps ${_stamp})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_stamps})
endfunction()
