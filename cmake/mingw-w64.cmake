# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# flavour, for std::thread and std::mutex). With wine at hand, tests (and the
# listing of GoogleTest's cases) run under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEMORA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VEMORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEMORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VEMORA_MINGW}-windres)

# The libraries scripts/build-windows-qt builds for Windows (Qt, libsodium,
# libical, nlohmann-json) are found in VEMORA_WINDOWS_PREFIX, and only there
# and in the compiler's own folder: nothing of the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${VEMORA_MINGW} ${VEMORA_WINDOWS_PREFIX})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEMORA_WINDOWS_PREFIX)
if(VEMORA_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${VEMORA_WINDOWS_PREFIX}/lib/pkgconfig)
else()
  set(ENV{PKG_CONFIG_LIBDIR} /usr/${VEMORA_MINGW}/lib/pkgconfig)
endif()
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Qt-free build links its programs statically. Qt and the programs that
# use it share one C++ runtime in DLLs instead (VEMORA_MINGW_STATIC=OFF): two
# copies of it in one process would each keep their own heap and exceptions.
# Checks that CMake compiles on its own see the same choice.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEMORA_MINGW_STATIC)
if(NOT DEFINED VEMORA_MINGW_STATIC OR VEMORA_MINGW_STATIC)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

# Debian installs the 64-bit loader outside the search path. The programs run
# in a wine prefix of the build's own (VEMORA_WINEPREFIX), never the user's,
# without wine's .NET and HTML add-ons, which nothing here needs.
# Programs linked to the runtime's DLLs find them, and Qt's, through PATH.
find_program(VEMORA_WINE NAMES wine64 PATHS /usr/lib/wine NO_CACHE)
if(VEMORA_WINE)
  set(VEMORA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix the tests run in")
  set(dll_dirs ${VEMORA_WINDOWS_PREFIX}/bin)
  foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE dll_path
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(dll_dir ${dll_path} DIRECTORY)
    get_filename_component(dll_dir ${dll_dir} REALPATH)
    list(APPEND dll_dirs ${dll_dir})
  endforeach()
  list(JOIN dll_dirs : dll_dirs)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${VEMORA_WINEPREFIX} WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml= VEMORA_WINE_DLL_DIRS=${dll_dirs} ${CMAKE_CURRENT_LIST_DIR}/wine-run
      ${VEMORA_WINE})
endif()
