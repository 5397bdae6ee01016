# The pop-ups' calls out to the platform, answered by the real desktop Java side
# (tests/support's JVM): the analytics events it logs and the messages it shows.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
