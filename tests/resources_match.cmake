# The committed icon and cursor are what make-resources makes of their pixel maps.
foreach(pair "icon;icon.txt;quikmn.ico" "icon;icon-paused.txt;quikmn-paused.ico"
             "cursor;nodrop.txt;nodrop.cur")
    list(GET pair 0 kind)
    list(GET pair 1 map)
    list(GET pair 2 file)
    execute_process(COMMAND ${TOOL} ${kind} ${RES}/${map} ${OUT}/${file} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "make-resources failed on ${map}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${file} ${RES}/${file}
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "res/${file} differs from what res/${map} makes: "
                            "cmake --build --preset dev --target resources")
    endif()
endforeach()

# The icons hold each size Windows asks for at 100 to 200 % and for large views, so that none
# is made by scaling the 32-pixel one up: 16, 20, 24, 32, 48 and 256 (written as 0).
foreach(icon quikmn.ico quikmn-paused.ico)
    file(READ ${RES}/${icon} header LIMIT 102 HEX)
    string(SUBSTRING "${header}" 8 4 count)
    set(widths "")
    foreach(entry RANGE 0 5)
        math(EXPR at "(6 + 16 * ${entry}) * 2")
        string(SUBSTRING "${header}" ${at} 2 width)
        list(APPEND widths ${width})
    endforeach()
    if(NOT count STREQUAL "0600" OR NOT widths STREQUAL "10;14;18;20;30;00")
        message(FATAL_ERROR "res/${icon} holds ${count} images of widths ${widths} (hex), "
                            "not the six sizes 16, 20, 24, 32, 48 and 256")
    endif()
endforeach()
