# cmake --install puts the program and the tools in bin/.
add_test(NAME tidewatch_install
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-check
                 -P ${CMAKE_CURRENT_LIST_DIR}/install/check-install.cmake)
