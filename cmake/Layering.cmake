# The include direction of the tree, checked on every build: the game and the engine
# name a platform library only where a phone port would replace the file.
#   SDL, Pango/Cairo/GLib, POSIX: only the engine's back-end files (*Sdl.cpp, *Pango.cpp,
#     *Posix.cpp);
#   OpenGL ES: only the engine (its renderer and the back ends);
#   JNI: only engine/java and Classes/framework/platform;
#   the desktop back end ("desktop/..."): never from the game, so that a phone port replaces
#     engine/desktop and host/ and nothing in Classes/;
#   a path that climbs ("../"): nowhere, so that the include roots of the targets (the game
#     sees the engine, the engine sees nothing of the game) keep the direction.
# And one rule that is no include: the game mode's number is read only by the mode objects
# and GameFactory (the block before the verdict).
# Run as `cmake -DROOT=<tree> [-DSTAMP=<file>] -P Layering.cmake`; it lists every
# offending line and fails, or touches STAMP.
if(NOT ROOT)
  message(FATAL_ERROR "Layering.cmake needs -DROOT=<source tree>")
endif()

set(platform_headers "SDL[^\"<>]*|(pango|cairo|glib|fontconfig)[^\"<>]*")
set(posix_headers "unistd\\.h|sys/[^\"<>]*|dirent\\.h|pthread\\.h|fcntl\\.h|dlfcn\\.h|poll\\.h|termios\\.h")
string(APPEND posix_headers "|pwd\\.h|sched\\.h|semaphore\\.h|spawn\\.h|netdb\\.h|(netinet|arpa)/[^\"<>]*")
set(gl_headers "(GL|GLES[0-9]*|EGL|KHR)/[^\"<>]*")
set(jni_headers "jni\\.h|jni_md\\.h")

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/Classes/*.h ${ROOT}/Classes/*.cpp)
list(SORT files)
set(faults "")
foreach(file ${files})
  set(back_end FALSE)
  if(file MATCHES "^engine/.*(Sdl|Pango|Posix)\\.cpp$")
    set(back_end TRUE)
  endif()
  set(in_engine FALSE)
  if(file MATCHES "^engine/")
    set(in_engine TRUE)
  endif()
  set(jni_place FALSE)
  if(file MATCHES "^(engine/java|Classes/framework/platform)/")
    set(jni_place TRUE)
  endif()
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*)[\">].*$" "\\1" header "${line}")
    set(why "")
    if(header MATCHES "^(${platform_headers}|${posix_headers})$" AND NOT back_end)
      set(why "a platform header outside the engine's back-end files")
    elseif(header MATCHES "^(${gl_headers})$" AND NOT in_engine)
      set(why "OpenGL outside the engine")
    elseif(header MATCHES "^(${jni_headers})$" AND NOT jni_place)
      set(why "JNI outside engine/java and Classes/framework/platform")
    elseif(header MATCHES "^desktop/" AND file MATCHES "^Classes/")
      set(why "the desktop back end in the game (a phone port replaces it)")
    elseif(header MATCHES "(^|/)\\.\\./")
      set(why "a path that climbs past the include root")
    endif()
    if(why)
      string(APPEND faults "  ${file}: <${header}>: ${why}\n")
    endif()
  endforeach()
endforeach()

# The game mode is asked only of the mode objects: only they (Classes/game/mode) and the
# factory that hands them out (GameFactory) read the mode's number; a set is no read.
file(GLOB_RECURSE mode_files RELATIVE ${ROOT} ${ROOT}/Classes/*.h ${ROOT}/Classes/*.cpp)
list(SORT mode_files)
foreach(file ${mode_files})
  if(file MATCHES "^Classes/game/mode/" OR file MATCHES "^Classes/game/play/GameFactory\\.(h|cpp)$")
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} asks REGEX "getGameMode[ \t]*\\(")
  if(asks)
    string(APPEND faults "  ${file}: getGameMode(): the mode is asked of GameLayerData::mode() outside the mode objects\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that break the layering:\n${faults}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
