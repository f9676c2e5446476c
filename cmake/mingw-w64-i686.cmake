# Cross build for 32-bit Windows: the hook DLL for 32-bit applications and its companion.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
