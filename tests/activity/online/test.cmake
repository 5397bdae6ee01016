# The event with the platform's side in the same process: the real JVM of the platform
# tests (the host jar, -Xcheck:jni) answers the remote values, the ads and the analytics,
# and servers on 127.0.0.1 serve a new event's content archive, which the test packs with
# the build's own tools. Each start of the game runs in a child process of its own.
set(KORVANE_PLATFORM_TESTS ${PROJECT_SOURCE_DIR}/tests/framework/platform)
if(NOT TARGET korvane_platform_catalog)
  message(FATAL_ERROR "tests/activity/online needs the platform tests' catalogue jar")
endif()
target_sources(${name} PRIVATE ${KORVANE_PLATFORM_TESTS}/PlatformJvm.cpp ${KORVANE_PLATFORM_TESTS}/LoopbackServer.cpp)
target_include_directories(${name} PRIVATE ${KORVANE_PLATFORM_TESTS})
get_target_property(KORVANE_HOST_JAR_FILE korvane_host JAR_FILE)
get_target_property(KORVANE_PLATFORM_CATALOG_JAR korvane_platform_catalog JAR_FILE)
set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
target_link_libraries(${name} PRIVATE JNI::JVM)
add_dependencies(${name} korvane_platform_catalog korvane_host korvane-assetc korvane-eventgen)
target_compile_definitions(${name} PRIVATE
  KORVANE_HOST_JAR="${KORVANE_HOST_JAR_FILE}"
  KORVANE_PLATFORM_CATALOG_JAR="${KORVANE_PLATFORM_CATALOG_JAR}"
  KORVANE_ASSETC="$<TARGET_FILE:korvane-assetc>"
  KORVANE_EVENTGEN="$<TARGET_FILE:korvane-eventgen>")
# The Java side reaches the game's native methods by name: take the whole library in.
target_link_options(${name} PRIVATE
  -Wl,--whole-archive $<TARGET_FILE:korvane_game> -Wl,--no-whole-archive)
set_tests_properties(${name} PROPERTIES TIMEOUT 1200)
