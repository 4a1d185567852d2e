add_executable(test_dialogs test_dialogs.cpp)
target_link_libraries(test_dialogs PRIVATE quillmere_widgets Qt6::Test)
add_test(NAME test_dialogs COMMAND test_dialogs)
set_tests_properties(test_dialogs PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 60)
