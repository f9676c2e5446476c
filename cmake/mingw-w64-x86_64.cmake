# Cross build for 64-bit Windows: the program, its hook DLL and the end-to-end probe.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
