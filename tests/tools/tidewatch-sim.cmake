# tst_simtool runs the built tidewatch-sim.
target_compile_definitions(tst_simtool PRIVATE TIDEWATCH_SIM_TOOL="$<TARGET_FILE:tidewatch-sim>")
add_dependencies(tst_simtool tidewatch-sim)
