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

# A first start without the stored agreement, its call record checked: no request before the consent.
set(consent_dir ${CMAKE_CURRENT_BINARY_DIR}/road_consent_first_start)
add_test(NAME road_script_consent_first_start
  COMMAND sh -c "rm -rf '${consent_dir}' && mkdir -p '${consent_dir}' && cd '${consent_dir}' && '$<TARGET_FILE:brimlowe>' --headless --data data --record calls.jsonl --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/consent_first_start.script' && sh '${CMAKE_CURRENT_SOURCE_DIR}/scripts/consent_record_check.sh' calls.jsonl")

# The promotion panels at three window sizes: against the stand-in service (the call record checked after
# "tuichu" ended the program with status 0) and against a dead one.
foreach(size 720x1280 540x960 1080x2160)
  set(promo_dir ${CMAKE_CURRENT_BINARY_DIR}/road_promotion_${size})
  add_test(NAME road_script_promotion_${size}
    COMMAND sh -c "rm -rf '${promo_dir}' && mkdir -p '${promo_dir}' && cd '${promo_dir}' && '$<TARGET_FILE:brimlowe>' --headless --size ${size} --data data --pref yinsi_agree=bool:true --record calls.jsonl --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/promotion.script' && sh '${CMAKE_CURRENT_SOURCE_DIR}/scripts/promotion_record_check.sh' calls.jsonl")
  set(dead_dir ${CMAKE_CURRENT_BINARY_DIR}/road_promotion_dead_${size})
  add_test(NAME road_script_promotion_dead_${size}
    COMMAND sh -c "rm -rf '${dead_dir}' && mkdir -p '${dead_dir}' && cd '${dead_dir}' && exec '$<TARGET_FILE:brimlowe>' --headless --size ${size} --data data --pref yinsi_agree=bool:true --service-mode dead --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/promotion_dead.script'")
endforeach()
