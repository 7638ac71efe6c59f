# tst_mainwindow: Qt Quick tests of the station's window, against the objects
# the program's own wiring creates, in a real window (Xvfb in CI).
find_package(Qt5 5.15 REQUIRED COMPONENTS QuickTest)
add_executable(tst_mainwindow ${CMAKE_CURRENT_LIST_DIR}/tst_mainwindow.cpp)
target_link_libraries(tst_mainwindow PRIVATE tidewatch_startup Qt5::QuickTest)
target_compile_definitions(tst_mainwindow PRIVATE
  QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}/tst_mainwindow")
tidewatch_warnings(tst_mainwindow)
add_test(NAME tst_mainwindow COMMAND tst_mainwindow)
set_tests_properties(tst_mainwindow PROPERTIES TIMEOUT 600)
