# The power-ups are played beside the real desktop Java side in one process: a JVM with
# the host jar, whose stand-in ads and consent form answer as the desktop does, with the
# game's native methods bound in this program (the platform tests' JVM, reused). Each
# start of the game runs in a child process of its own, so a restart starts from scratch.
include(UseJava)
get_target_property(powers_host_jar korvane_host JAR_FILE)
get_target_property(powers_catalog_jar korvane_platform_catalog JAR_FILE)
target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/framework/platform/PlatformJvm.cpp)
target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/framework/platform)
set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
target_link_libraries(${name} PRIVATE JNI::JVM)
add_dependencies(${name} korvane_platform_catalog korvane_host)
target_compile_definitions(${name} PRIVATE
  KORVANE_HOST_JAR="${powers_host_jar}" KORVANE_PLATFORM_CATALOG_JAR="${powers_catalog_jar}")
target_link_options(${name} PRIVATE
  -Wl,--whole-archive $<TARGET_FILE:korvane_game> -Wl,--no-whole-archive)
# The consent road waits on the Java side's own threads, which a loaded machine slows.
set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
