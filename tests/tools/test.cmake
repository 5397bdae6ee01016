# The layering check's test runs the same CMake as the build.
target_compile_definitions(${name} PRIVATE KORVANE_CMAKE="${CMAKE_COMMAND}")
