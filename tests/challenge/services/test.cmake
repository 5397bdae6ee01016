# The cups against the real desktop Java side: this program makes the shared JVM of
# tests/support before the game starts, so the game's calls reach Java and its answers
# come back.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
