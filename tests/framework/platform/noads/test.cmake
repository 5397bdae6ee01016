# An install without ads, beside the real desktop Java side: each test runs in a child
# process of its own, which makes its JVM and the ads facade afresh.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
