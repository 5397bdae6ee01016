# The platform tests run the shared JVM of tests/support (korvane_test_jvm) and also check
# the product library's exports, which is built first.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
add_dependencies(${name} korvane)
target_compile_definitions(${name} PRIVATE KORVANE_LIBRARY="$<TARGET_FILE:korvane>")
