# Cross-building for 64-bit Windows with Debian's MinGW-w64 (GCC, posix
# threads, package g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build/windows --toolchain cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BESEDKA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BESEDKA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BESEDKA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BESEDKA_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree only, never from the host;
# programs (moc, wine, makensis) from the host. Packages may also live under
# the prefixes the caller names (a Qt built for MinGW).
set(CMAKE_FIND_ROOT_PATH /usr/${BESEDKA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
