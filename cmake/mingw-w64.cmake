# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# flavour, for std::thread and std::mutex). Programs are linked statically, so
# that they run without the compiler's DLLs beside them; with wine at hand,
# tests (and the listing of GoogleTest's cases) run under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEMORA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VEMORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEMORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VEMORA_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VEMORA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian installs the 64-bit loader outside the search path. The programs run
# in a wine prefix of the build's own (VEMORA_WINEPREFIX), never the user's,
# without wine's .NET and HTML add-ons, which nothing here needs.
find_program(VEMORA_WINE NAMES wine64 PATHS /usr/lib/wine NO_CACHE)
if(VEMORA_WINE)
  set(VEMORA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix the tests run in")
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${VEMORA_WINEPREFIX} WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml= ${VEMORA_WINE})
endif()
