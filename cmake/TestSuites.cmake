# One ctest test per GoogleTest suite of a test executable: the executable starts once per suite with
# --gtest_filter instead of once per case, which took most of a test run's time (each start loads Qt, and with the
# sanitizers maps their shadow memory). The suites are read from the sources' TEST, TEST_F and TEST_P lines;
# tests/SuitesListed.cmake fails when the executable lists a suite that no line names, so none is left out.
#   vendra_add_test_suites(TARGET PREFIX [ENVIRONMENT env...] [TIMEOUT seconds])
function(vendra_add_test_suites target prefix)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "TIMEOUT" "ENVIRONMENT")
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(suites)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
        file(STRINGS ${source} lines REGEX "^[ \t]*TEST(_F|_P)?\\([ \t]*[A-Za-z_0-9]+")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*TEST(_F|_P)?\\([ \t]*([A-Za-z_0-9]+).*" "\\2" suite "${line}")
            list(APPEND suites ${suite})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES suites)
    foreach(suite IN LISTS suites)
        # A parameterised suite runs as INSTANTIATION/SUITE.CASE/N.
        add_test(NAME ${prefix}.${suite} COMMAND ${target} --gtest_filter=${suite}.*:*/${suite}.*)
        set_tests_properties(${prefix}.${suite} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\] [0-9]+ test")
        if(arg_ENVIRONMENT)
            set_tests_properties(${prefix}.${suite} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
        endif()
        if(arg_TIMEOUT)
            set_tests_properties(${prefix}.${suite} PROPERTIES TIMEOUT ${arg_TIMEOUT})
        endif()
    endforeach()
    string(REPLACE ";" "," suite_names "${suites}")
    add_test(NAME ${prefix}.suites_listed
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DSUITES=${suite_names}
                     -P ${PROJECT_SOURCE_DIR}/tests/SuitesListed.cmake)
    set_tests_properties(${prefix}.suites_listed PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
