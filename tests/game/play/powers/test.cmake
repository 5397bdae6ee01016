# The power-ups are played beside the real desktop Java side in one process: the shared
# JVM of tests/support, whose stand-in ads and consent form answer as the desktop does.
# Each start of the game runs in a child process of its own, so a restart starts from
# scratch.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
# The consent road waits on the Java side's own threads, which a loaded machine slows.
set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
