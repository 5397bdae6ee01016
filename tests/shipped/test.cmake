# The checker of a writable directory that tests/shipped/kill-play runs after each kill of
# the shipped ./play: the same reading of the files as the kill tests here.
add_executable(korvane-folder-check ${CMAKE_CURRENT_LIST_DIR}/folder-check/FolderCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstallSteps.cpp ${CMAKE_CURRENT_LIST_DIR}/ChildProcess.cpp)
target_include_directories(korvane-folder-check PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(korvane-folder-check PRIVATE korvane_test_support korvane_warnings)
