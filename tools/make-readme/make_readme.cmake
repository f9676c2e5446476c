# Makes the release's read-me from its readable source: @VERSION@ put in, CRLF line ends, CP932.
# cmake -DSOURCE=... -DVERSION=1.00 -DOUT=... -P make_readme.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cp932/write_cp932_file.cmake)
foreach(var SOURCE VERSION OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "make_readme: ${var} is not given")
    endif()
endforeach()
file(READ "${SOURCE}" text)
string(CONFIGURE "${text}" text @ONLY)
write_cp932_file("${OUT}" "${text}" "make_readme: ${SOURCE}")
