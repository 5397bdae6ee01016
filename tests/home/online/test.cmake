# The hub with the platform's side in the same process: the shared JVM of tests/support
# (the host jar, -Xcheck:jni) answers the ads, the consent form, the remote values and the
# analytics, and servers on 127.0.0.1 serve the online shop pack.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
