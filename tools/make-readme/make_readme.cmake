# Makes the release's read-me from its readable source: @VERSION@ put in, CRLF line ends, UTF-8
# with a byte-order mark, so that Notepad shows both halves right on any system, not only where
# the code page is 932.
# cmake -DSOURCE=... -DVERSION=1.00 -DOUT=... -P make_readme.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE VERSION OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "make_readme: ${var} is not given")
    endif()
endforeach()
file(READ "${SOURCE}" text)
string(CONFIGURE "${text}" text @ONLY)
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE "${OUT}.tmp" "${byte_order_mark}${text}")
file(RENAME "${OUT}.tmp" "${OUT}")
