# write_cp932_file(OUT TEXT WHAT): writes TEXT (UTF-8, LF line ends) to OUT as CP932 with CRLF
# line ends, as the program and Windows' own tools read it; OUT is never left half written.
# WHAT names the source in the error when CP932 cannot hold a character.
function(write_cp932_file out text what)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${out}.utf8" "${text}")
    execute_process(COMMAND iconv -f UTF-8 -t CP932 "${out}.utf8"
                    OUTPUT_FILE "${out}.tmp" ERROR_VARIABLE iconv_error
                    RESULT_VARIABLE iconv_result)
    file(REMOVE "${out}.utf8")
    if(NOT iconv_result EQUAL 0)
        file(REMOVE "${out}.tmp")
        message(FATAL_ERROR "${what} has text that CP932 cannot hold: ${iconv_error}")
    endif()
    file(RENAME "${out}.tmp" "${out}")
endfunction()
