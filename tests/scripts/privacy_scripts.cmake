# The privacy consent played end to end by the desktop program against its embedded stand-in web service, at
# every road-script window size: a first start from a fresh data folder, then a second start that finds the
# agreement stored there.
foreach(size ${ROAD_SCRIPT_SIZES})
  road_script_size(privacy_script ${size} name size_option)
  set(data ${CMAKE_CURRENT_BINARY_DIR}/${name}_data)
  add_test(NAME ${name}_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  foreach(start first second)
    add_test(NAME ${name}_${start}_start
      COMMAND sh -c "'$<TARGET_FILE:brimlowe>' --headless ${size_option} --data '${data}' --script '${CMAKE_CURRENT_SOURCE_DIR}/scripts/privacy_${start}_start.script'")
  endforeach()
  set_tests_properties(${name}_fresh_data PROPERTIES FIXTURES_SETUP ${name}_fresh)
  set_tests_properties(${name}_first_start PROPERTIES FIXTURES_REQUIRED ${name}_fresh FIXTURES_SETUP ${name}_agreed)
  set_tests_properties(${name}_second_start PROPERTIES FIXTURES_REQUIRED "${name}_fresh;${name}_agreed")
endforeach()
