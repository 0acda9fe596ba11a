# Fails when a test executable holds a suite that ctest does not run: one whose TEST line the scan in
# cmake/TestSuites.cmake did not read (a test made by a macro, say).
#   cmake -DPROGRAM=EXE -DSUITES=a,b,c -P SuitesListed.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" SUITES "${SUITES}")
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${result}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(missing)
foreach(line IN LISTS lines)
    # Suite lines start in the first column: "Suite." or "Instantiation/Suite." (with "  # TypeParam" after).
    if(line MATCHES "^([A-Za-z_0-9]+/)?([A-Za-z_0-9]+)\\.")
        if(NOT CMAKE_MATCH_2 IN_LIST SUITES)
            list(APPEND missing ${CMAKE_MATCH_2})
        endif()
    endif()
endforeach()
if(missing)
    list(REMOVE_DUPLICATES missing)
    message(FATAL_ERROR "suites no ctest test runs (write them as TEST, TEST_F or TEST_P lines): ${missing}")
endif()
