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
