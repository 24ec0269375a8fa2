# The classic salon's end played by name for each classic customer at three window sizes (the default, a tall
# phone and a small tablet), from a fresh data folder on a first start and without advertisements, each with
# its call record checked for the trophies it won; the pictures land in the run's own folder of the build.
foreach(customer 1 2)
  set(script classic_salon)
  if(customer EQUAL 2)
    set(script classic_salon_2)
  endif()
  foreach(size default 1080x1920 600x1024)
    set(size_arg "")
    if(NOT size STREQUAL "default")
      set(size_arg "--size ${size}")
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/classic_salon_${customer}_${size})
    add_test(NAME classic_salon_script_${customer}_${size}
      COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cd '${dir}' && '$<TARGET_FILE:brimlowe>' --headless --data data --no-ads ${size_arg} --record calls.jsonl --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/${script}.script' && sh '${CMAKE_CURRENT_SOURCE_DIR}/scripts/classic_salon_record_check.sh' calls.jsonl")
  endforeach()
endforeach()
