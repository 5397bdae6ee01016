# Each start of the store runs in a child process of its own beside the real desktop Java
# side (tests/support's JVM), whose event log shows what the start sent.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
