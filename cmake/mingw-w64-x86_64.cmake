# Cross build for 64-bit Windows with mingw-w64 (Debian's g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DD_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix thread model: the standard library has std::thread and std::mutex (GoogleTest needs them).
set(CMAKE_C_COMPILER ${DD_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DD_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DD_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DD_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
