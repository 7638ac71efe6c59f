# The end-to-end test of tidewatch-predict runs the tool itself.
add_dependencies(tst_tidewatchpredict tidewatch-predict)
target_compile_definitions(tst_tidewatchpredict PRIVATE
  TIDEWATCH_PREDICT="$<TARGET_FILE:tidewatch-predict>")
