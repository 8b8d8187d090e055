# One ctest test per GoogleTest suite of a test program: "<program>.<Suite>" runs the program
# with --gtest_filter=<Suite>.*, in the program's test folder. A process per suite rather than
# per test: most tests take milliseconds, and a process's start and the sanitizers' leak check
# at its end cost a third of a second each. "<program>.whole" runs all of the program's tests in
# one process, shuffled. CI's test preset runs only the latter (the per-suite tests are labelled
# "suite"): each test once, under the sanitizers, in the company a session gives it.
#
# sorvel_suite_tests(TARGET) in a CMakeLists.txt; after each build of TARGET this file lists the
# program's suites (script mode) into a file that ctest includes.
if(CMAKE_SCRIPT_MODE_FILE)
    execute_process(COMMAND "${program}" --gtest_list_tests
                    WORKING_DIRECTORY "${workdir}" TIMEOUT 60
                    OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        file(REMOVE "${output}")
        message(FATAL_ERROR "${program} --gtest_list_tests failed (${status}):\n${errors}")
    endif()
    get_filename_component(name "${program}" NAME)
    string(REPLACE "\n" ";" lines "${listing}")
    set(script "")
    set(suites "")
    foreach(line ${lines})
        # A suite's line is its name and a dot at the line's start; a test's line is indented.
        if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            string(APPEND script
                "add_test([=[${name}.${suite}]=] [==[${program}]==] "
                "[==[--gtest_filter=${suite}.*]==] --gtest_also_run_disabled_tests)\n"
                "set_tests_properties([=[${name}.${suite}]=] PROPERTIES "
                "WORKING_DIRECTORY [==[${workdir}]==] LABELS suite "
                "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
            list(APPEND suites "${name}.${suite}")
        endif()
    endforeach()
    # The whole program once more in one process, its tests in a random order (the seed is in
    # the output): state one test leaves behind fails another here, as it would in a session of
    # the module that runs many commands and models in one load. It runs after the program's
    # suites (in any outcome): its tests write the same files, under the same names, as theirs.
    string(APPEND script
        "add_test([=[${name}.whole]=] [==[${program}]==] --gtest_shuffle --gtest_brief=1 "
        "--gtest_also_run_disabled_tests)\n"
        "set_tests_properties([=[${name}.whole]=] PROPERTIES "
        "WORKING_DIRECTORY [==[${workdir}]==] LABELS whole DEPENDS [==[${suites}]==])\n")
    file(WRITE "${output}" "${script}")
    return()
endif()

set(SORVEL_SUITE_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
function(sorvel_suite_tests target)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    add_custom_command(TARGET ${target} POST_BUILD BYPRODUCTS ${output}
        COMMAND ${CMAKE_COMMAND} -D program=$<TARGET_FILE:${target}>
                -D workdir=${CMAKE_CURRENT_BINARY_DIR} -D output=${output}
                -P ${SORVEL_SUITE_TESTS_SCRIPT}
        VERBATIM)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${output})
endfunction()
