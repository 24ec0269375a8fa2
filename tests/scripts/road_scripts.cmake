# The player's road played end to end by the desktop program, each script from a fresh data folder with the
# privacy agreement stored; its pictures and dumps land in its own folder of the build.
function(add_road_script name)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/road_${name})
  add_test(NAME road_script_${name}
    COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cd '${dir}' && exec '$<TARGET_FILE:brimlowe>' --headless --data data --pref yinsi_agree=bool:true --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/${name}.script'")
endfunction()

add_road_script(opening)
add_road_script(design_ornament)

# The start itself, with its call record checked afterwards.
set(startup_dir ${CMAKE_CURRENT_BINARY_DIR}/road_startup)
add_test(NAME road_script_startup
  COMMAND sh -c "rm -rf '${startup_dir}' && mkdir -p '${startup_dir}' && cd '${startup_dir}' && '$<TARGET_FILE:brimlowe>' --headless --data data --pref yinsi_agree=bool:true --record calls.jsonl --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/startup.script' && sh '${CMAKE_CURRENT_SOURCE_DIR}/scripts/startup_record_check.sh' calls.jsonl")
add_road_script(level_map)

# An item lock on the dye strip and the screen photo, with the saved photo and the e-mail checked afterwards.
set(locks_dir ${CMAKE_CURRENT_BINARY_DIR}/road_locks_and_photo)
add_test(NAME road_script_locks_and_photo
  COMMAND sh -c "rm -rf '${locks_dir}' && mkdir -p '${locks_dir}' && cd '${locks_dir}' && '$<TARGET_FILE:brimlowe>' --headless --data data --pref yinsi_agree=bool:true --record calls.jsonl --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/locks_and_photo.script' && python3 '${CMAKE_CURRENT_SOURCE_DIR}/scripts/photo_check.py' .")

# The screen photo at three window sizes, with the saved photo and the e-mail checked afterwards.
foreach(size default 1080x1920 600x1024)
  set(photo_dir ${CMAKE_CURRENT_BINARY_DIR}/road_photo_${size})
  set(size_option "")
  if(NOT size STREQUAL "default")
    set(size_option "--size ${size}")
  endif()
  add_test(NAME road_script_photo_${size}
    COMMAND sh -c "rm -rf '${photo_dir}' && mkdir -p '${photo_dir}' && cd '${photo_dir}' && '$<TARGET_FILE:brimlowe>' --headless ${size_option} --data data --pref yinsi_agree=bool:true --record calls.jsonl --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/photo.script' && python3 '${CMAKE_CURRENT_SOURCE_DIR}/scripts/photo_check.py' . --videos 0")
endforeach()
