# tst_decodetool runs the built tidewatch-decode on packet logs it writes.
target_compile_definitions(tst_decodetool PRIVATE TIDEWATCH_DECODE_TOOL="$<TARGET_FILE:tidewatch-decode>")
add_dependencies(tst_decodetool tidewatch-decode)
