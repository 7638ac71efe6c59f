# tst_station runs the built tidewatch-station against test servers on the
# loopback address: the SDR source tests' rtl_tcp server, the ground-link
# tests' server, the uploader tests' HTTPS collection server and the serial
# port tests' socat pseudo-terminals.
target_compile_definitions(tst_station PRIVATE TIDEWATCH_STATION_TOOL="$<TARGET_FILE:tidewatch-station>")
target_sources(tst_station PRIVATE ${PROJECT_SOURCE_DIR}/tests/frontends/tst_rtltcpsource/RtlTcpTestServer.h
  ${PROJECT_SOURCE_DIR}/tests/tracking/tst_serialporthandler/PtyPair.cpp
  ${PROJECT_SOURCE_DIR}/tests/tracking/tst_serialporthandler/PtyPair.h)
target_link_libraries(tst_station PRIVATE tidewatch_test_support)
add_dependencies(tst_station tidewatch-station)
