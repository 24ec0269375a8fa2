# Customer 3's road with each new hairstyle, at the default window size and at two others, by the desktop
# program from a fresh data folder with the privacy agreement stored; the pictures land in the run's own
# folder of the build.
foreach(size default 1080x1920 600x1024)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/customer3_${size})
  if(size STREQUAL "default")
    set(size_option "")
  else()
    set(size_option "--size ${size}")
  endif()
  add_test(NAME customer3_script_${size}
    COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cd '${dir}' && exec '$<TARGET_FILE:brimlowe>' --headless ${size_option} --data data --pref yinsi_agree=bool:true --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/customer3.script'")
endforeach()
