# tst_station runs the built tidewatch-station against test servers on the
# loopback address; the rtl_tcp server is the SDR source tests' own.
target_compile_definitions(tst_station PRIVATE TIDEWATCH_STATION_TOOL="$<TARGET_FILE:tidewatch-station>")
target_sources(tst_station PRIVATE ${PROJECT_SOURCE_DIR}/tests/frontends/tst_rtltcpsource/RtlTcpTestServer.h)
add_dependencies(tst_station tidewatch-station)
