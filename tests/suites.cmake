# Read by CTest in the sanitizer build (see CMakeLists.txt): one test for each suite of the
# unit-test program, run as `bubblegrove_tests --gtest_filter=Suite.*`. The including file sets
# exe (the program), dir (its working folder) and env (the tests' environment).
if(NOT EXISTS "${exe}")
    add_test(bubblegrove_tests_NOT_BUILT bubblegrove_tests_NOT_BUILT)
    return()
endif()
execute_process(COMMAND "${exe}" --gtest_list_tests
                WORKING_DIRECTORY "${dir}"
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE status)
# The suites are the lines that start in the first column ("Suite." or "Prefix/Suite/0.",
# perhaps followed by a comment); the tests under them are indented.
string(REGEX MATCHALL "\n[^ \n#][^ \n]*\\." suites "\n${listing}")
if(NOT status EQUAL 0 OR NOT suites)
    # A program that cannot list its tests shows up as one failing test, not as none at all.
    add_test(bubblegrove_tests_LIST_FAILED "${exe}" --gtest_list_tests)
    return()
endif()
foreach(suite IN LISTS suites)
    string(STRIP "${suite}" suite)
    string(REGEX REPLACE "\\.$" "" suite "${suite}")
    add_test("${suite}" "${exe}" "--gtest_filter=${suite}.*")
    set_tests_properties("${suite}" PROPERTIES WORKING_DIRECTORY "${dir}" TIMEOUT 600 ENVIRONMENT "${env}")
endforeach()
