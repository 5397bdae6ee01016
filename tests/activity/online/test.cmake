# The event with the platform's side in the same process: the real JVM of the platform
# tests (the host jar, -Xcheck:jni) answers the remote values, the ads and the analytics,
# and servers on 127.0.0.1 serve a new event's content archive, which the test packs with
# the build's own tools. Each start of the game runs in a child process of its own.
# The platform tests' jar is declared by their folder, which comes later: the set-up waits
# for the end of this directory.
function(korvane_event_online_setup target)
  set(platform ${PROJECT_SOURCE_DIR}/tests/framework/platform)
  if(NOT TARGET korvane_platform_catalog)
    message(FATAL_ERROR "tests/activity/online needs the platform tests' catalogue jar")
  endif()
  target_sources(${target} PRIVATE ${platform}/PlatformJvm.cpp ${platform}/LoopbackServer.cpp)
  target_include_directories(${target} PRIVATE ${platform})
  get_target_property(host_jar korvane_host JAR_FILE)
  get_target_property(catalog_jar korvane_platform_catalog JAR_FILE)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_link_libraries(${target} PRIVATE JNI::JVM)
  add_dependencies(${target} korvane_platform_catalog korvane_host korvane-assetc korvane-eventgen)
  target_compile_definitions(${target} PRIVATE
    KORVANE_HOST_JAR="${host_jar}" KORVANE_PLATFORM_CATALOG_JAR="${catalog_jar}"
    KORVANE_ASSETC="$<TARGET_FILE:korvane-assetc>" KORVANE_EVENTGEN="$<TARGET_FILE:korvane-eventgen>")
  # The Java side reaches the game's native methods by name: take the whole library in.
  target_link_options(${target} PRIVATE
    -Wl,--whole-archive $<TARGET_FILE:korvane_game> -Wl,--no-whole-archive)
  set_tests_properties(${target} PROPERTIES TIMEOUT 1200)
endfunction()
# The target name is written into the deferred call now: its arguments are read later.
cmake_language(EVAL CODE "cmake_language(DEFER CALL korvane_event_online_setup [[${name}]])")
