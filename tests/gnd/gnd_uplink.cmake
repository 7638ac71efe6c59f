# Every gnd test program once more against the uplink-enabled library, as tst_<subject>_uplink.
tidewatch_subsystem_tests(${CMAKE_CURRENT_LIST_DIR} LIBS gnd_uplink SUFFIX _uplink)
