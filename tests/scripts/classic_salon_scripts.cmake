# The classic salon's end played by name for each classic customer at every road-script window size, from a
# fresh data folder on a first start (so without the stored privacy agreement of the other road scripts),
# each with its call record checked for the trophies it won; the pictures land in the run's own folder of the
# build.
foreach(script classic_salon classic_salon_2)
  foreach(size ${ROAD_SCRIPT_SIZES})
    road_script_size(road_script_${script} ${size} name size_option)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_test(NAME ${name}
      COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cd '${dir}' && '$<TARGET_FILE:brimlowe>' --headless ${size_option} --data data --record calls.jsonl --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/${script}.script' && sh '${CMAKE_CURRENT_SOURCE_DIR}/scripts/classic_salon_record_check.sh' calls.jsonl")
  endforeach()
endforeach()
