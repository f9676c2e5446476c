# The help generator refuses a source that would make a help file that drifts from the
# program or leads nowhere, and says why. cmake -DMAKE_HELP=... -DRES=... -DOUT=... -P this
set(cases
    "unknown text#@index I\n$(str 9999)\n#names no text of the program"
    "unknown control#@index I\n$(control MausexDlg QM_MAIN_NOWHERE)\n#names no text of the program"
    "control of another dialog#@index I\n$(control OptionDlg QM_MAIN_SAVE_DATA)\n#names no text of the program"
    "control by number#@index I\n$(control MausexDlg 17)\n#names no text of the program"
    "broken link#@index I\n{nowhere|x}\n#leads to nowhere, which is no topic"
    "topic twice#@index I\n@a A\n@a B\n#topic a is there twice"
    "no topic#just text\n#no topic"
    "not CP932#@index I\n😀\n#CP932 cannot hold")
set(number 0)
foreach(entry IN LISTS cases)
    math(EXPR number "${number} + 1")
    string(REPLACE "#" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 source)
    list(GET parts 2 expected)
    string(REPLACE "\\n" "\n" source "${source}")
    file(REMOVE "${OUT}/bad-help-${number}.hlp")
    file(WRITE "${OUT}/bad-help-${number}.txt" "${source}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${OUT}/bad-help-${number}.txt -DSTRINGS=${RES}/strings.inc
                -DDIALOGS=${RES}/dialogs.inc -DOUT=${OUT}/bad-help-${number}.hlp -P ${MAKE_HELP}
        RESULT_VARIABLE result ERROR_VARIABLE error)
    string(REGEX REPLACE "[ \n]+" " " error "${error}")
    if(result EQUAL 0 OR NOT error MATCHES "${expected}")
        message(FATAL_ERROR "${name}: expected a refusal with '${expected}', got ${result}: ${error}")
    endif()
    if(EXISTS "${OUT}/bad-help-${number}.hlp")
        message(FATAL_ERROR "${name}: a help file was made all the same")
    endif()
endforeach()
