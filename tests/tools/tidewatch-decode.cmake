# tst_decodetool runs the built tidewatch-decode on packet logs it writes and
# on recordings that tidewatch-sim generates.
target_compile_definitions(tst_decodetool PRIVATE TIDEWATCH_DECODE_TOOL="$<TARGET_FILE:tidewatch-decode>"
                                                  TIDEWATCH_SIM_TOOL="$<TARGET_FILE:tidewatch-sim>")
add_dependencies(tst_decodetool tidewatch-decode tidewatch-sim)
# WAV recordings are written with the library that reads them.
target_link_libraries(tst_decodetool PRIVATE PkgConfig::SNDFILE)
