# The hub with the platform's side in the same process: the real JVM of the platform tests
# (the host jar, -Xcheck:jni) answers the ads, the consent form, the remote values and the
# analytics, and servers on 127.0.0.1 serve the online shop pack.
set(KORVANE_PLATFORM_TESTS ${PROJECT_SOURCE_DIR}/tests/framework/platform)
if(NOT TARGET korvane_platform_catalog)
  message(FATAL_ERROR "tests/home/online needs the platform tests' catalogue jar")
endif()
target_sources(${name} PRIVATE ${KORVANE_PLATFORM_TESTS}/PlatformJvm.cpp ${KORVANE_PLATFORM_TESTS}/LoopbackServer.cpp)
target_include_directories(${name} PRIVATE ${KORVANE_PLATFORM_TESTS})
get_target_property(KORVANE_HOST_JAR_FILE korvane_host JAR_FILE)
get_target_property(KORVANE_PLATFORM_CATALOG_JAR korvane_platform_catalog JAR_FILE)
set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
target_link_libraries(${name} PRIVATE JNI::JVM)
add_dependencies(${name} korvane_platform_catalog korvane_host)
target_compile_definitions(${name} PRIVATE
  KORVANE_HOST_JAR="${KORVANE_HOST_JAR_FILE}"
  KORVANE_PLATFORM_CATALOG_JAR="${KORVANE_PLATFORM_CATALOG_JAR}")
# The Java side reaches the game's native methods by name: take the whole library in.
target_link_options(${name} PRIVATE
  -Wl,--whole-archive $<TARGET_FILE:korvane_game> -Wl,--no-whole-archive)
