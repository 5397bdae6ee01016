# The platform tests make a real JVM with -Xcheck:jni and the host jar (plus a small
# catalogue class of their own) on its class path, bind the Java classes' native methods
# to the game's functions in this program, and check the product library's exports.
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -Xlint:all -Werror)
get_target_property(KORVANE_HOST_JAR_FILE korvane_host JAR_FILE)
add_jar(korvane_platform_catalog SOURCES ${CMAKE_CURRENT_LIST_DIR}/NativeCatalog.java
  INCLUDE_JARS korvane_host
  OUTPUT_NAME korvane-platform-catalog OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests/java)
get_target_property(KORVANE_PLATFORM_CATALOG_JAR korvane_platform_catalog JAR_FILE)

# The game's native methods are looked up in this program by name.
set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
target_link_libraries(${name} PRIVATE JNI::JVM)
add_dependencies(${name} korvane_platform_catalog korvane_host korvane)
target_compile_definitions(${name} PRIVATE
  KORVANE_HOST_JAR="${KORVANE_HOST_JAR_FILE}"
  KORVANE_PLATFORM_CATALOG_JAR="${KORVANE_PLATFORM_CATALOG_JAR}"
  KORVANE_LIBRARY="$<TARGET_FILE:korvane>")
# Nothing in this program calls the native methods directly, so the linker would leave
# their object file out of the static game library: take the whole library in.
target_link_options(${name} PRIVATE
  -Wl,--whole-archive $<TARGET_FILE:korvane_game> -Wl,--no-whole-archive)
