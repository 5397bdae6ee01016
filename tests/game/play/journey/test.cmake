# A new player's journey runs the game beside the real desktop Java side in one process:
# the shared JVM of tests/support, whose stand-in ads load and show videos as the desktop
# does. Each start of the game runs in a child process of its own, so a restart starts
# from scratch.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
