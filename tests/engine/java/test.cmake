# The JNI tests make a real JVM in the test process: they link libjvm, load the probe
# class from its own jar through a class loader of their own (so that only a cached app
# class loader finds it), and check the product library, which is built first.
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -Xlint:all -Werror)
add_jar(korvane_jni_probe SOURCES ${CMAKE_CURRENT_LIST_DIR}/JniProbe.java
  OUTPUT_NAME korvane-jni-probe OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests/java)
get_target_property(KORVANE_JNI_PROBE_JAR korvane_jni_probe JAR_FILE)
get_target_property(KORVANE_HOST_JAR korvane_host JAR_FILE)

target_link_libraries(${name} PRIVATE JNI::JVM)
add_dependencies(${name} korvane_jni_probe korvane_host korvane)
target_compile_definitions(${name} PRIVATE
  KORVANE_JNI_PROBE_JAR="${KORVANE_JNI_PROBE_JAR}"
  KORVANE_HOST_JAR="${KORVANE_HOST_JAR}"
  KORVANE_LIBRARY="$<TARGET_FILE:korvane>")

# The end-to-end run starts the host in its own JVM. A sanitised library needs the
# sanitiser's runtime loaded before the JVM's own libraries.
set(KORVANE_PRELOAD "")
if(KORVANE_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE KORVANE_PRELOAD OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(TARGET assets)
  add_dependencies(${name} assets)
endif()
target_compile_definitions(${name} PRIVATE
  KORVANE_JAVA="${Java_JAVA_EXECUTABLE}" KORVANE_PACKAGE="${CMAKE_BINARY_DIR}/package"
  KORVANE_PRELOAD="${KORVANE_PRELOAD}")
