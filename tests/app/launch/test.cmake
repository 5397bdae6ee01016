# The launch-time figure: the game's host against a bare JVM that opens the same window,
# each a process of its own. The yardstick is a jar and a small library of the engine.
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -Xlint:all -Werror)
add_jar(korvane_bare_window_jar SOURCES ${CMAKE_CURRENT_LIST_DIR}/bare/BareWindow.java
  OUTPUT_NAME korvane-bare-window OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests/java)
get_target_property(KORVANE_BARE_JAR korvane_bare_window_jar JAR_FILE)
get_target_property(KORVANE_HOST_JAR korvane_host JAR_FILE)
add_library(korvane_bare_window SHARED ${CMAKE_CURRENT_LIST_DIR}/bare/BareWindow.cpp)
target_link_libraries(korvane_bare_window PRIVATE korvane_warnings k2d)
set_target_properties(korvane_bare_window PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/lib)

# A sanitised library needs the sanitiser's runtime loaded before the JVM's own libraries;
# its times then say nothing, so the bound is not checked.
set(KORVANE_PRELOAD "")
if(KORVANE_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE KORVANE_PRELOAD OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
add_dependencies(${name} korvane_bare_window korvane_bare_window_jar play_package)
target_compile_definitions(${name} PRIVATE
  KORVANE_JAVA="${Java_JAVA_EXECUTABLE}" KORVANE_PACKAGE="${CMAKE_BINARY_DIR}/package"
  KORVANE_HOST_JAR="${KORVANE_HOST_JAR}" KORVANE_BARE_JAR="${KORVANE_BARE_JAR}"
  KORVANE_BARE_LIBRARY="$<TARGET_FILE:korvane_bare_window>" KORVANE_PRELOAD="${KORVANE_PRELOAD}")
# A time bound says nothing while other tests load the machine.
set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
