# The cups against the real desktop Java side: this program makes the platform tests' JVM
# (the host jar and their catalogue of native methods, built here as a jar of its own)
# before the game starts, so the game's calls reach Java and its answers come back.
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -Xlint:all -Werror)
set(KORVANE_PLATFORM_TESTS ${PROJECT_SOURCE_DIR}/tests/framework/platform)
get_target_property(KORVANE_HOST_JAR_FILE korvane_host JAR_FILE)
add_jar(korvane_challenge_catalog SOURCES ${KORVANE_PLATFORM_TESTS}/NativeCatalog.java
  INCLUDE_JARS korvane_host
  OUTPUT_NAME korvane-challenge-catalog OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests/java-challenge)
get_target_property(KORVANE_CHALLENGE_CATALOG_JAR korvane_challenge_catalog JAR_FILE)

target_sources(${name} PRIVATE ${KORVANE_PLATFORM_TESTS}/PlatformJvm.cpp)
target_include_directories(${name} PRIVATE ${KORVANE_PLATFORM_TESTS})
set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
target_link_libraries(${name} PRIVATE JNI::JVM)
add_dependencies(${name} korvane_challenge_catalog korvane_host)
target_compile_definitions(${name} PRIVATE
  KORVANE_HOST_JAR="${KORVANE_HOST_JAR_FILE}"
  KORVANE_PLATFORM_CATALOG_JAR="${KORVANE_CHALLENGE_CATALOG_JAR}")
# The game's native methods are looked up in this program by name.
target_link_options(${name} PRIVATE
  -Wl,--whole-archive $<TARGET_FILE:korvane_game> -Wl,--no-whole-archive)
