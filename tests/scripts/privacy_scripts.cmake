# The privacy consent played end to end by the desktop program against its embedded stand-in web service:
# a first start from a fresh data folder, then a second start that finds the agreement stored there.
set(PRIVACY_SCRIPT_DATA ${CMAKE_CURRENT_BINARY_DIR}/privacy_script_data)
add_test(NAME privacy_script_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${PRIVACY_SCRIPT_DATA})
foreach(start first second)
  add_test(NAME privacy_script_${start}_start
    COMMAND brimlowe --headless --data ${PRIVACY_SCRIPT_DATA}
            --script ${CMAKE_CURRENT_SOURCE_DIR}/scripts/privacy_${start}_start.script)
endforeach()
set_tests_properties(privacy_script_fresh_data PROPERTIES FIXTURES_SETUP privacy_fresh_data)
set_tests_properties(privacy_script_first_start PROPERTIES
  FIXTURES_REQUIRED privacy_fresh_data FIXTURES_SETUP privacy_agreed)
set_tests_properties(privacy_script_second_start PROPERTIES FIXTURES_REQUIRED "privacy_fresh_data;privacy_agreed")
