# The event with the platform's side in the same process: the shared JVM of tests/support
# (the host jar, -Xcheck:jni) answers the remote values, the ads and the analytics,
# and servers on 127.0.0.1 serve a new event's content archive, which the test packs with
# the build's own tools. Each start of the game runs in a child process of its own.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
add_dependencies(${name} korvane-assetc korvane-eventgen)
target_compile_definitions(${name} PRIVATE
  KORVANE_ASSETC="$<TARGET_FILE:korvane-assetc>" KORVANE_EVENTGEN="$<TARGET_FILE:korvane-eventgen>")
set_tests_properties(${name} PROPERTIES TIMEOUT 1200)
