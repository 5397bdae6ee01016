# The monkey plays beside the real desktop Java side in one process: the shared JVM of
# tests/support, whose stand-in ads and consent form answer on their own threads.
# `./check soak` runs it long, in several processes with different seeds.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
