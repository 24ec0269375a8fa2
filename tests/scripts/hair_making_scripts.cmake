# Screen 7 played to the end with every hairstyle, once for each classic customer, by the desktop program
# from a fresh data folder with the privacy agreement stored; the pictures land in the script's own folder
# of the build. The player has rated the game before, so the rating prompt keeps out of the way.
foreach(customer 1 2)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/hair_making_${customer})
  add_test(NAME hair_making_script_${customer}
    COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cd '${dir}' && exec '$<TARGET_FILE:brimlowe>' --headless --data data --pref yinsi_agree=bool:true --pref has_pingfen=bool:true --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/hair_making_${customer}.script'")
endforeach()
