# Removes from the package every file that the build did not put there on this configuration:
# the outputs of sources since deleted or renamed. Run after the assets target.
#   cmake -DPACKAGE=<package/assets> -DMANIFEST=<list of packaged files, one a line> -P PrunePackage.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${MANIFEST} wanted)
file(GLOB_RECURSE present LIST_DIRECTORIES false ${PACKAGE}/*)
foreach(file ${present})
  if(NOT file IN_LIST wanted)
    file(RELATIVE_PATH shown ${PACKAGE} ${file})
    message(STATUS "Removing ${shown}: no source packages it any more")
    file(REMOVE ${file})
  endif()
endforeach()
