# The monkey plays beside the real desktop Java side in one process: the shared JVM of
# tests/support, whose stand-in ads and consent form answer on their own threads. Event 9,
# which only a download brings, is packed with the build's own tools. Outside the
# sanitizers the program counts the bytes held through operator new (the bench's counter).
# `./check soak` runs it long, in several processes with different seeds.
target_link_libraries(${name} PRIVATE korvane_test_jvm)
add_dependencies(${name} korvane-assetc korvane-eventgen)
target_compile_definitions(${name} PRIVATE
  KORVANE_ASSETC="$<TARGET_FILE:korvane-assetc>" KORVANE_EVENTGEN="$<TARGET_FILE:korvane-eventgen>")
if(NOT KORVANE_SANITIZE AND NOT KORVANE_TSAN)
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench/AllocationCounter.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_compile_definitions(${name} PRIVATE KORVANE_MONKEY_HEAP=1)
endif()
