# The controller's test makes its element sets with the worker test's builder.
target_sources(tst_predictercontroller PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tst_predicterworker/TleBuilder.cpp)
