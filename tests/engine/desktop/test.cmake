# The window back end's own test pushes real SDL events into SDL's queue.
target_link_libraries(${name} PRIVATE PkgConfig::SDL2)
