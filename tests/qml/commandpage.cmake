# tst_commandpage: Qt Quick tests of the command page and its dialogs in the
# uplink-enabled build, against a real GNDConnection and a ground-station
# server on loopback that the test starts.
find_package(Qt5 5.15 REQUIRED COMPONENTS QuickTest)
add_executable(tst_commandpage ${CMAKE_CURRENT_LIST_DIR}/tst_commandpage.cpp)
target_link_libraries(tst_commandpage PRIVATE gnd_uplink tidewatch_qml
  Qt5::QuickTest Qt5::Quick Qt5::Network Qt5::Gui)
target_compile_definitions(tst_commandpage PRIVATE
  QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}/tst_commandpage")
tidewatch_warnings(tst_commandpage)
add_test(NAME tst_commandpage COMMAND tst_commandpage)
set_tests_properties(tst_commandpage PROPERTIES TIMEOUT 300)
