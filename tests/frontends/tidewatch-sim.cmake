# The signal generator on the command line: a pass is written, wrong
# options are refused with a non-zero exit status.
set(sim_packet "08E8030000")
foreach(i RANGE 250)
  string(APPEND sim_packet "A5")
endforeach()
add_test(NAME tidewatch_sim_writes_pass
  COMMAND tidewatch-sim --output ${CMAKE_CURRENT_BINARY_DIR}/sim_pass.iq --satellite kelp1 --rate 5000
          --mode RA256 --packet ${sim_packet} --ebn0 12 --offset 12500 --clock-ppm -60 --dc 4,-3)
set_tests_properties(tidewatch_sim_writes_pass PROPERTIES PASS_REGULAR_EXPRESSION "samples")
add_test(NAME tidewatch_sim_refuses_short_packet
  COMMAND tidewatch-sim --output ${CMAKE_CURRENT_BINARY_DIR}/sim_refused.iq --packet 0800)
set_tests_properties(tidewatch_sim_refuses_short_packet PROPERTIES WILL_FAIL TRUE)
add_test(NAME tidewatch_sim_refuses_unknown_rate
  COMMAND tidewatch-sim --output ${CMAKE_CURRENT_BINARY_DIR}/sim_refused.iq --rate 3000)
set_tests_properties(tidewatch_sim_refuses_unknown_rate PROPERTIES WILL_FAIL TRUE)
add_test(NAME tidewatch_sim_writes_audio
  COMMAND tidewatch-sim --audio --output ${CMAKE_CURRENT_BINARY_DIR}/sim_pass.wav --satellite kelp1
          --mode RA256 --packet ${sim_packet} --ebn0 12)
set_tests_properties(tidewatch_sim_writes_audio PROPERTIES PASS_REGULAR_EXPRESSION "at 44100 samples/s")
add_test(NAME tidewatch_sim_refuses_audio_at_5000
  COMMAND tidewatch-sim --audio --output ${CMAKE_CURRENT_BINARY_DIR}/sim_refused.wav --rate 5000)
set_tests_properties(tidewatch_sim_refuses_audio_at_5000 PROPERTIES WILL_FAIL TRUE)
add_test(NAME tidewatch_sim_refuses_malformed_dc
  COMMAND tidewatch-sim --output ${CMAKE_CURRENT_BINARY_DIR}/sim_refused.iq --dc 4)
set_tests_properties(tidewatch_sim_refuses_malformed_dc PROPERTIES WILL_FAIL TRUE)
