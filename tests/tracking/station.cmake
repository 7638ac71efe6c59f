# The station-control tests drive their devices over socat's pseudo-terminal
# pairs, made by the serial port handler test's helper.
foreach(station_test tst_radios tst_rotator)
  target_sources(${station_test} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tst_serialporthandler/PtyPair.cpp)
endforeach()
# The rotator's flip decision is taken from a pass of an element set made by
# the worker test's builder.
target_sources(tst_rotator PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tst_predicterworker/TleBuilder.cpp)
