# The station-control tests drive their devices over socat's pseudo-terminal
# pairs, made by the serial port handler test's helper.
foreach(station_test tst_radios)
  target_sources(${station_test} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tst_serialporthandler/PtyPair.cpp)
endforeach()
