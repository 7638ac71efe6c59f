# The receiver's test drives it over a socat pseudo-terminal pair, made by
# the serial port handler test's helper.
target_sources(tst_kelpradio PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tracking/tst_serialporthandler/PtyPair.cpp)
target_include_directories(tst_kelpradio PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tracking)
