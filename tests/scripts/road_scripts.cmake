# The player's road played end to end by the desktop program, each script at every window size below, from a
# fresh data folder with the privacy agreement stored; its pictures and dumps land in its own folder of the
# build. The default window (720 x 1280) keeps the plain test name; the others add their size to it. The
# sizes are Android portrait shapes: 9:16 phones from small to large, a 20:9 phone, 5:8 and 3:4 tablets,
# and a 600 x 1024 tablet.
set(ROAD_SCRIPT_SIZES default 1080x1920 600x1024 480x800 540x960 1080x2400 800x1280 1200x1920 768x1024 1200x1600)

# The test name and the program's size option for one of ROAD_SCRIPT_SIZES.
function(road_script_size test size name_var option_var)
  if(size STREQUAL "default")
    set(${name_var} ${test} PARENT_SCOPE)
    set(${option_var} "" PARENT_SCOPE)
  else()
    set(${name_var} ${test}_${size} PARENT_SCOPE)
    set(${option_var} "--size ${size}" PARENT_SCOPE)
  endif()
endfunction()

# add_road_script(TEST SCRIPT [AFTER COMMAND] [OPTIONS ARGS...]): AFTER runs in the test's folder once the
# script has passed; OPTIONS go to the program.
function(add_road_script test script)
  cmake_parse_arguments(ARG "" "AFTER" "OPTIONS" ${ARGN})
  set(after "")
  if(ARG_AFTER)
    set(after " && ${ARG_AFTER}")
  endif()
  string(REPLACE ";" " " options "${ARG_OPTIONS}")
  foreach(size ${ROAD_SCRIPT_SIZES})
    road_script_size(${test} ${size} name size_option)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_test(NAME ${name}
      COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cd '${dir}' && '$<TARGET_FILE:brimlowe>' --headless ${size_option} --data data --pref yinsi_agree=bool:true ${options} --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/${script}.script'${after}")
  endforeach()
endfunction()

add_road_script(road_script_opening opening)
add_road_script(road_script_design_ornament design_ornament)

# The start itself, with its call record checked afterwards.
add_road_script(road_script_startup startup OPTIONS --record calls.jsonl
  AFTER "sh '${CMAKE_CURRENT_SOURCE_DIR}/scripts/startup_record_check.sh' calls.jsonl")
add_road_script(road_script_level_map level_map)
# Customer 3's road passes the customer choice three times; a player who has rated the game before gets no
# rating prompt there.
add_road_script(road_script_customer3 customer3 OPTIONS --pref has_pingfen=bool:true)

# An item lock on the dye strip and the screen photo, with the saved photo, the e-mail and the call record
# checked afterwards.
add_road_script(road_script_locks_and_photo locks_and_photo OPTIONS --record calls.jsonl
  AFTER "python3 '${CMAKE_CURRENT_SOURCE_DIR}/scripts/photo_check.py' .")
# The screen photo alone, checked the same way.
add_road_script(road_script_photo photo OPTIONS --record calls.jsonl
  AFTER "python3 '${CMAKE_CURRENT_SOURCE_DIR}/scripts/photo_check.py' . --videos 0")

# A first start without the stored agreement, its call record checked: no request before the consent.
foreach(size ${ROAD_SCRIPT_SIZES})
  road_script_size(road_script_consent_first_start ${size} name size_option)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_test(NAME ${name}
    COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cd '${dir}' && '$<TARGET_FILE:brimlowe>' --headless ${size_option} --data data --record calls.jsonl --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/consent_first_start.script' && sh '${CMAKE_CURRENT_SOURCE_DIR}/scripts/consent_record_check.sh' calls.jsonl")
endforeach()

# The promotion panels against the stand-in service (the call record checked after "tuichu" ended the
# program with status 0) and against a dead one.
add_road_script(road_script_promotion promotion OPTIONS --record calls.jsonl
  AFTER "sh '${CMAKE_CURRENT_SOURCE_DIR}/scripts/promotion_record_check.sh' calls.jsonl")
add_road_script(road_script_promotion_dead promotion_dead OPTIONS --service-mode dead)

# The grown-up check in front of the links out: closed, answered wrongly, then answered by a grown-up; the
# call record holds only the answered ones.
add_road_script(road_script_grown_up_check grown_up_check OPTIONS --record calls.jsonl
  AFTER "sh '${CMAKE_CURRENT_SOURCE_DIR}/scripts/grown_up_check_record_check.sh' calls.jsonl")
