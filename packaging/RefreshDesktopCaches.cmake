# Run by `cmake --install`: once the MIME type and the desktop entry are in place, the caches
# that the desktop reads them from are rebuilt under the prefix, so that a double-click on a
# design file finds the program at once. A staged install (DESTDIR, or CPack's staging folder)
# is not where the files will live: the package's triggers do it there. A missing tool or a
# failure is only reported; the install itself has succeeded.
if(NOT "$ENV{DESTDIR}" STREQUAL "" OR CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    return()
endif()
set(data "${CMAKE_INSTALL_PREFIX}/${QUILLMERE_DATADIR}")
foreach(step "update-mime-database;${data}/mime" "update-desktop-database;-q;${data}/applications")
    list(POP_FRONT step tool)
    find_program(QUILLMERE_${tool} ${tool})
    if(NOT QUILLMERE_${tool})
        message(STATUS "No ${tool}: the desktop's caches under ${data} are left as they were")
        continue()
    endif()
    execute_process(COMMAND ${QUILLMERE_${tool}} ${step} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(WARNING "${tool} ${step} failed: ${status}")
    endif()
endforeach()
