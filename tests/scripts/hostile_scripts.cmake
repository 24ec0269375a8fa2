# The worst replies of a hostile web service, one stand-in mode a test, played through the promotion panels
# and the policy viewer at a phone's and a tall phone's window: no crash, peak memory below 400 MB, and no
# request or redirect leaving the stand-in's host (hostile_matrix.py checks the run).
set(HOSTILE_SERVICE_MODES long-names blank-policy big-icons redirect-link-local)
# Under the sanitizers the shadow memory outweighs the game's own, so only the crash and host checks hold.
set(hostile_peak_option "")
if(BRIMLOWE_SANITIZE)
  set(hostile_peak_option "--peak-limit-mb 0")
endif()
foreach(mode ${HOSTILE_SERVICE_MODES})
  foreach(size default 1080x2400)
    road_script_size(hostile_service_${mode} ${size} name size_option)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_test(NAME ${name}
      COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cd '${dir}' && python3 '${CMAKE_CURRENT_SOURCE_DIR}/scripts/hostile_matrix.py' ${hostile_peak_option} '$<TARGET_FILE:brimlowe>' '${CMAKE_CURRENT_SOURCE_DIR}/scripts/hostile_service.script' ${mode} ${size_option}")
    # A run takes seconds; one that labels megabytes of text takes minutes.
    set_tests_properties(${name} PROPERTIES TIMEOUT 120)
  endforeach()
endforeach()
