# quillmere_add_qt_test(<name>
#     [SOURCES <file>...]          default <name>.cpp
#     [LIBS <target>...]           the program's libraries the test drives
#     [DEPENDS <target>...]        built first (a module or a helper the test loads or starts)
#     [DEFINITIONS <NAME=value>...]
#     [ENV <VAR=value>...]         the test's environment, e.g. QT_QPA_PLATFORM=offscreen
#     [TIMEOUT <seconds>]          default 60: no window test may run unbounded
#     [SKIP_RETURN_CODE <code>] [SKIP_REGULAR_EXPRESSION <regex>] [LABELS <label>...]
#     [WRAPPER <script>]           run as <script> <program> [ARGS], which sets up its server
#     [ARGS <arg>...]
#     [BUILD_ONLY])                the program alone; its runs come from quillmere_qt_test_run
#
# A Qt Test program linking the test support library, and its run under ctest.
function(quillmere_add_qt_test name)
    _quillmere_qt_test_run_keywords()
    cmake_parse_arguments(PARSE_ARGV 1 arg "BUILD_ONLY" "${QM_QT_TEST_RUN_ONE_VALUE}"
        "SOURCES;LIBS;DEPENDS;DEFINITIONS;${QM_QT_TEST_RUN_MULTI_VALUE}")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "quillmere_add_qt_test(${name}): unknown ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_SOURCES)
        set(arg_SOURCES ${name}.cpp)
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} quillmere_test_support)
    if(arg_DEFINITIONS)
        target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
    endif()
    if(arg_DEPENDS)
        add_dependencies(${name} ${arg_DEPENDS})
    endif()
    if(NOT arg_BUILD_ONLY)
        set(run)
        foreach(keyword IN LISTS QM_QT_TEST_RUN_ONE_VALUE QM_QT_TEST_RUN_MULTI_VALUE)
            if(DEFINED arg_${keyword})
                list(APPEND run ${keyword} ${arg_${keyword}})
            endif()
        endforeach()
        quillmere_qt_test_run(${name} PROGRAM ${name} ${run})
    endif()
endfunction()

# quillmere_qt_test_run(<test name> PROGRAM <target> [ENV ...] [TIMEOUT s] [SKIP_RETURN_CODE n]
#                       [SKIP_REGULAR_EXPRESSION re] [LABELS ...] [WRAPPER script] [ARGS ...])
#
# One ctest run of a Qt Test program; a program run several ways (each scale, each browser)
# has one of these for each.
function(quillmere_qt_test_run test)
    _quillmere_qt_test_run_keywords()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM;${QM_QT_TEST_RUN_ONE_VALUE}"
        "${QM_QT_TEST_RUN_MULTI_VALUE}")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "quillmere_qt_test_run(${test}): unknown ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 60)
    endif()
    if(arg_WRAPPER)
        add_test(NAME ${test} COMMAND ${arg_WRAPPER} $<TARGET_FILE:${arg_PROGRAM}> ${arg_ARGS})
    else()
        add_test(NAME ${test} COMMAND ${arg_PROGRAM} ${arg_ARGS})
    endif()
    set_tests_properties(${test} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    if(arg_ENV)
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${arg_ENV}")
    endif()
    foreach(property SKIP_RETURN_CODE SKIP_REGULAR_EXPRESSION LABELS)
        if(DEFINED arg_${property})
            set_tests_properties(${test} PROPERTIES ${property} "${arg_${property}}")
        endif()
    endforeach()
endfunction()

# The keywords of a run, known to both functions above.
macro(_quillmere_qt_test_run_keywords)
    set(QM_QT_TEST_RUN_ONE_VALUE TIMEOUT SKIP_RETURN_CODE SKIP_REGULAR_EXPRESSION WRAPPER)
    set(QM_QT_TEST_RUN_MULTI_VALUE ENV LABELS ARGS)
endmacro()
