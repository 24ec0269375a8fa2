# The host bridge's JNI test starts a JVM on a test double of the host's classes, compiled here; javac also
# writes their JNI headers, which the test holds against the game's exported callbacks. The Java side binds
# its native methods to the test program itself, so the program exports its symbols.
if(NOT TARGET game_host_tests)
  return()
endif()
if(NOT BRIMLOWE_HOST_JNI)
  get_target_property(_host_test_sources game_host_tests SOURCES)
  list(FILTER _host_test_sources EXCLUDE REGEX "/host/jni/")
  set_target_properties(game_host_tests PROPERTIES SOURCES "${_host_test_sources}")
  return()
endif()

file(GLOB_RECURSE _host_java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/game/host/java/*.java)
set(_host_java_classes ${CMAKE_CURRENT_BINARY_DIR}/host_java/classes)
set(_host_java_headers ${CMAKE_CURRENT_BINARY_DIR}/host_java/headers)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/host_java/compiled.stamp
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${_host_java_classes} ${_host_java_headers}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${_host_java_classes} -h ${_host_java_headers}
          ${_host_java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/host_java/compiled.stamp
  DEPENDS ${_host_java_sources}
  COMMENT "Compiling the host's Java test double")
add_custom_target(host_java_test_double DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/host_java/compiled.stamp)
add_dependencies(game_host_tests host_java_test_double)
target_include_directories(game_host_tests SYSTEM PRIVATE ${_host_java_headers})
target_compile_definitions(game_host_tests PRIVATE BRIMLOWE_HOST_JAVA_CLASSES="${_host_java_classes}")
target_link_libraries(game_host_tests PRIVATE ${JAVA_JVM_LIBRARY})
set_target_properties(game_host_tests PROPERTIES ENABLE_EXPORTS ON)
